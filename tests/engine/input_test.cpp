/*
 * Plays both sides of the engine's input state: the setters feed in key, pointer and axis changes
 * as a window would, the getters read them as a game would, and EndFrame moves on to the next
 * frame. Press and release edges last one frame, and changes that arrive faster than frames are
 * handed out one per frame, which a table of event scripts checks for a key and the pointer alike.
 * Axes and the screen size are plain values that outlast a frame. All of it is process-wide, so
 * the fixture resets it around each test.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "allocation_counter.h"
#include "engine/log.h"

namespace {

namespace Input = engine::Input;
using engine::KeyCode;

// Input is a set of free functions over shared state, so without a reset a key left held by one
// test would still be held in the next.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeyDownAndUpLastOneFrame) {
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::EndFrame();

    // Still held, but no longer "down"; repeats from the keyboard do not press again.
    Input::SetKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::AnyKeyDown());
    Input::EndFrame();

    // No earlier press is waiting here, so the release shows in the same frame: held turns false
    // and the up edge turns true together.
    Input::SetKey(KeyCode::Space, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

// The events a window delivers between frames, in order, and what the game reads over the next frames.
// Events: 'd' pressed, 'u' released, '|' a frame ends. Frames: 'D' down (and held), 'H' held, 'U' up,
// '.' not held and no edge. A key and the pointer latch alike.
struct LatchCase {
    const char* name;
    // True starts the script with the control held and its down edge already spent.
    bool heldBefore;
    // May run out before the frames do; the frames left over then get no events.
    const char* events;
    // Its length decides how many frames are played, so the trailing 'H' or '.' entries check that
    // the state settles.
    const char* frames;
};

// A change that cannot show yet waits for a later frame. With "du|du", frame 0 shows the first
// press, frame 1 shows its release while the second tap queues behind it, and frames 2 and 3 show
// that tap. Waiting is bounded: six mashed taps come out as two, and still end released, so the
// control does not stick.
const LatchCase LATCH_CASES[] = {
    {"press", false, "d", "DHHHH"},
    {"release", true, "u", "U...."},
    {"tap", false, "du", "DU..."},
    {"tap, then press again", false, "dud", "DUDHH"},
    {"held key released and pressed again", true, "ud", "UDHHH"},
    {"held key released, pressed and released", true, "udu", "UDU.."},
    {"two taps", false, "dudu", "DUDU."},
    {"a tap while the last one's release waits", false, "du|du", "DUDU."},
    {"keyboard repeats", false, "ddd|d", "DHHHH"},
    {"release of a key not held", false, "u", "....."},
    {"mashed: the newest taps fold away", false, "dudududududu", "DUDU."},
};

// Runs one script against any control: set feeds a held or released event, and read fills in the
// three answers for the current frame. Passing both in lets keys and the pointer share the same
// expectations.
template <typename Set, typename Read>
void CheckLatch(const LatchCase& c, Set set, Read read) {
    Input::Reset();
    if (c.heldBefore) {
        set(true);
        // Spends the down edge of the setup press, so that frame 0 shows only what the script
        // itself causes.
        Input::EndFrame();
    }
    const char* event = c.events;
    for (int frame = 0; c.frames[frame] != '\0'; ++frame) {
        // Delivers the whole group up to the next bar before anything is read, as when several
        // events arrive between two frames.
        for (; *event != '\0' && *event != '|'; ++event) set(*event == 'd');
        // Steps over the bar to the next group. At the end of the script the pointer stays on the
        // terminator, so later frames feed nothing.
        if (*event == '|') ++event;
        const char want = c.frames[frame];
        bool held = false, down = false, up = false;
        read(held, down, up);
        EXPECT_EQ(held, want == 'D' || want == 'H') << c.name << ", frame " << frame;
        EXPECT_EQ(down, want == 'D') << c.name << ", frame " << frame;
        EXPECT_EQ(up, want == 'U') << c.name << ", frame " << frame;
        Input::EndFrame();
    }
}

TEST_F(InputTest, EveryChangeBetweenFramesIsSeenOneFrameAtATime) {
    for (const LatchCase& c : LATCH_CASES) {
        CheckLatch(
            c, [](bool held) { Input::SetKey(KeyCode::Down, held); },
            [](bool& held, bool& down, bool& up) {
                held = Input::GetKey(KeyCode::Down);
                down = Input::GetKeyDown(KeyCode::Down);
                up = Input::GetKeyUp(KeyCode::Down);
                // Only this key is used, so the any-key answer must match its edge in every frame,
                // including presses that were held back.
                EXPECT_EQ(Input::AnyKeyDown(), down);
            });
        CheckLatch(
            c, [](bool held) { Input::SetPointerHeld(held); },
            [](bool& held, bool& down, bool& up) {
                held = Input::PointerHeld();
                down = Input::PointerPressed();
                up = Input::PointerReleased();
            });
    }
}

TEST_F(InputTest, KeysLatchApartAndAPressTakenByTheMenusStillEndsInARelease) {
    // A tap of Return taken by the menus: no one else sees it down, but the release still waits.
    Input::SetKey(KeyCode::Return, true);
    Input::SetKey(KeyCode::Down, true);
    Input::SetKey(KeyCode::Return, false);
    // Hides the press edge alone. Return still reads as held in this frame because its release is
    // queued behind the press.
    Input::UseKeyDown(KeyCode::Return);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Down));
    Input::EndFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    // Down received a press and nothing else, so it stays held while Return moves on to its
    // release: each key has its own queue.
    EXPECT_TRUE(Input::GetKey(KeyCode::Down));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Down));

    Input::SetKey(KeyCode::Count, true);  // not a key: ignored, not out of bounds
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, AxesAreClampedNamedAndReset) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::SetAxis("Horizontal", -0.25f);
    // Out of range on purpose: 3.0 is stored as 1.0.
    Input::SetAxis(Input::VERTICAL, 3.0f);
    EXPECT_EQ(Input::GetAxis(Input::HORIZONTAL), -0.25f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // NaN is turned into 0. Stored as it is, it would spread through every calculation that used
    // the axis.
    Input::SetAxis("Vertical", std::nanf(""));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);

    // Setting a name that is not known yet adds it to the table, unlike reading one, which just
    // answers 0.
    Input::SetAxis("Look", 0.5f);
    EXPECT_EQ(Input::GetAxis("Look"), 0.5f);
    Input::EndFrame();  // axes are levels, not edges
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.25f);

    Input::Reset();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Look"), 0.0f);
}

TEST_F(InputTest, AxisTableIsBounded) {
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture capture;
    // Twenty names are more than the table takes: Axis0 gets a slot, while Axis19 is refused with
    // a log line and reads as 0.
    for (int i = 0; i < 20; ++i) Input::SetAxis("Axis" + std::to_string(i), 1.0f);
    EXPECT_GT(capture.Count("cannot be added"), 0);
    EXPECT_EQ(Input::GetAxis("Axis0"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Axis19"), 0.0f);
    Input::SetAxis("Horizontal", 0.75f);  // the driving axes still work with the table full
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.75f);
    engine::Log::SetEchoToStderr(true);
}

TEST_F(InputTest, PointerAndScreen) {
    Input::SetPointerPosition({100, 50});
    Input::SetPointerHeld(true);
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), engine::Vector2(100, 50));
    Input::EndFrame();
    EXPECT_FALSE(Input::PointerPressed());
    Input::SetPointerHeld(false);
    EXPECT_TRUE(Input::PointerReleased());
    Input::EndFrame();
    EXPECT_FALSE(Input::PointerReleased());

    // The size that Reset leaves behind, checked again after the second reset below.
    EXPECT_EQ(Input::ScreenWidth(), 1280);
    EXPECT_EQ(Input::ScreenHeight(), 720);
    Input::SetScreenSize(1920, 1080);
    Input::SetScreenSize(0, 0);  // minimised window: keep the last size
    EXPECT_EQ(Input::ScreenWidth(), 1920);
    EXPECT_EQ(Input::ScreenHeight(), 1080);

    Input::SetGamepadConnected(true);
    EXPECT_TRUE(Input::GamepadConnected());
    Input::Reset();
    EXPECT_FALSE(Input::GamepadConnected());
    EXPECT_EQ(Input::ScreenWidth(), 1280);
}

// Driving code reads input every physics step; reading must never touch the heap.
TEST_F(InputTest, ReadingAllocatesNothing) {
    // Adds the axis before counting starts, so that whatever a new name costs is not charged to
    // the loop.
    Input::SetAxis("Look", 0.5f);
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    test_support::AllocationCounter counter;
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
        Input::SetAxis(Input::HORIZONTAL, 0.5f);
        sum += Input::GetAxis("Horizontal") + Input::GetAxis(Input::VERTICAL) + Input::GetAxis("Look");
        // A failed lookup must be as free of allocations as a successful one.
        sum += Input::GetAxis("NotAnAxis");
        sum += Input::GetKey(KeyCode::Space) + Input::GetKeyDown(KeyCode::A) + Input::GetKeyUp(KeyCode::F12);
        // Alternates press and release, so the loop covers edges in both directions and not just a
        // steady state.
        Input::SetKey(KeyCode::W, i % 2 == 0);
        Input::SetKey(KeyCode::Return, true);  // a tap within the frame: its release waits
        Input::SetKey(KeyCode::Return, false);
        Input::SetPointerHeld(i % 3 == 0);
        sum += Input::PointerPosition().x + Input::PointerHeld();
        Input::EndFrame();
    }
    EXPECT_EQ(counter.Count(), 0);
    // Using the sum keeps the reads from being dropped as unused. The two axes at 0.5 alone add 1
    // per round, so it is at least 100.
    EXPECT_GT(sum, 0.0f);
}

}  // namespace

/*
 * Hand-built SDL events are given to an InputFeeder, and the tests check what the engine's static
 * Input then reports about keys, axes, the pointer and the last device. An event enters through
 * Handle, key and axis state is read after Commit, and Input::EndFrame closes the frame so that
 * down and up edges do not last into the next. Pointer and last device are read straight after
 * Handle, with no Commit between. Input outlives a single test, so the fixture resets the engine
 * around each one. The later tests spread a tap made between two frames over several, up to a real
 * menu button being clicked.
 */
#include "frontend/input_feeder.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_loop.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_focus_navigator.h"
#include "engine/ui/ui_rect.h"

namespace {

using KeyCode = engine::KeyCode;

class InputFeederTest : public ::testing::Test {
protected:
    // Input is read through static calls, so its state is not part of the fixture. Resetting on
    // both sides keeps a test from starting with keys another one left held.
    void SetUp() override { engine::EngineLoop::Reset(); }
    void TearDown() override { engine::EngineLoop::Reset(); }

    // Gives the feeder one keyboard event; the tests read the key only after the Commit that
    // follows. Window and drawable have the same size here, so no scaling comes into play.
    void Press(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        feeder.Handle(event, {1280, 720}, {1280, 720});
    }

    // gtest builds a new fixture object for each test, so the feeder starts with nothing held.
    frontend::InputFeeder feeder;
};

TEST(InputKeysTest, GameKeysMapAndOthersAreIgnored) {
    struct Case {
        SDL_Scancode scancode;
        KeyCode key;
    };
    // The keypad's 2 and Enter must give the same codes as the main keys, so the game needs to ask
    // for one code only.
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, KeyCode::Left},       {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_SPACE, KeyCode::Space},     {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_F3, KeyCode::F3},           {SDL_SCANCODE_4, KeyCode::Num4},
        {SDL_SCANCODE_KP_2, KeyCode::Num2},       {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    };
    for (const Case& c : cases) {
        // Starts at Count, which no case expects: a lookup that returned true without writing the
        // key would still fail the comparison below.
        KeyCode key = KeyCode::Count;
        EXPECT_TRUE(frontend::KeyForScancode(c.scancode, key)) << c.scancode;
        EXPECT_EQ(key, c.key) << c.scancode;
    }
    KeyCode unused = KeyCode::Count;
    EXPECT_FALSE(frontend::KeyForScancode(SDL_SCANCODE_Q, unused));
}

TEST(InputKeysTest, StickHasADeadZoneAndStillReachesFullLock) {
    EXPECT_EQ(frontend::StickValue(0), 0.0f);
    EXPECT_EQ(frontend::StickValue(4000), 0.0f);
    EXPECT_FLOAT_EQ(frontend::StickValue(32767), 1.0f);
    EXPECT_FLOAT_EQ(frontend::StickValue(-32768), -1.0f);
    // 16384 is half the stick's travel, yet the result must be below 0.5: the range outside the
    // dead zone is stretched to reach 1, so it starts from 0 at the zone's edge. With a zone of
    // 0.2, a linear stretch would give (0.5 - 0.2) / 0.8 = 0.375.
    float half = frontend::StickValue(16384);
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.5f);
}

TEST_F(InputFeederTest, ArrowsAndLettersSteerAndReverse) {
    Press(SDL_SCANCODE_D, true);
    feeder.Commit();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::D));
    // Ends the frame of D's down edge. D itself stays held, which is why Left in the next frame
    // brings the axis to 0 and not to -1.
    engine::Input::EndFrame();
    Press(SDL_SCANCODE_LEFT, true);  // both ways at once cancel out
    feeder.Commit();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
    engine::Input::EndFrame();
    // Letting go of D leaves Left alone on the axis, so it goes from 0 to -1 though Left sent no
    // new event.
    Press(SDL_SCANCODE_D, false);
    Press(SDL_SCANCODE_S, true);
    feeder.Commit();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Vertical"), -1.0f);
    EXPECT_TRUE(engine::Input::GetKeyUp(KeyCode::D));
}

TEST_F(InputFeederTest, MouseDrivesThePointerInDrawablePixels) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 300;
    down.button.y = 200;
    // The window is 640x360 points and the drawable 1280x720 pixels, a factor of 2 on both axes:
    // (300, 200) becomes (600, 400).
    feeder.Handle(down, {640, 360}, {1280, 720});
    EXPECT_TRUE(engine::Input::PointerPressed());
    EXPECT_FLOAT_EQ(engine::Input::PointerPosition().x, 600.0f);
    EXPECT_FLOAT_EQ(engine::Input::PointerPosition().y, 400.0f);
    engine::Input::EndFrame();
    // The copy keeps the button and position, so only the event type tells the release from the
    // press.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    feeder.Handle(up, {640, 360}, {1280, 720});
    EXPECT_FALSE(engine::Input::PointerHeld());
    EXPECT_TRUE(engine::Input::PointerReleased());
}

}  // namespace

namespace {

TEST_F(InputFeederTest, OnScreenTouchControlsSteerAndBrakeWithTheKeyboard) {
    // Full left and the brake held. The touch brake arrives as the Space key, so the game reads it
    // just like the keyboard's.
    feeder.SetTouch(-1.0f, true);
    feeder.Commit();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(engine::Input::GetKey(KeyCode::Space));
    engine::Input::EndFrame();
    // Released on screen while the keyboard steers right: the keyboard's input stays.
    Press(SDL_SCANCODE_RIGHT, true);
    // A centred touch control must add nothing to the axis; if it overwrote the axis with its own
    // 0, the Right key's 1 would be lost.
    feeder.SetTouch(0.0f, false);
    feeder.Commit();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FALSE(engine::Input::GetKey(KeyCode::Space));
}

}  // namespace

namespace {

// Keyboard keys and pad buttons pressed and released between two frames, in the window's order of
// events, and what the game reads over the next frames ('D' down and held, 'H' held, 'U' up, '.' not
// held). The pad's A and the keyboard's Return are one key: one held keeps it held.
TEST_F(InputFeederTest, TapsBetweenTwoFramesReachTheGame) {
    enum class Source { Keyboard, Pad };
    struct Event {
        Source source;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        // One character for each frame, so the string's length also sets how many frames are run.
        const char* frames;
    };
    const Event keyDown{Source::Keyboard, true}, keyUp{Source::Keyboard, false};
    const Event padDown{Source::Pad, true}, padUp{Source::Pad, false};
    // Each change of the key takes a frame of its own. Down, up, down gives D, U, D in three
    // frames, then H because the last event left the key held. A pad tap during a held key changes
    // nothing, since the key is still down when the pad's button comes up.
    const Case cases[] = {
        {"key tap", {keyDown, keyUp}, "DU."},
        {"pad tap", {padDown, padUp}, "DU."},
        {"key tap, pressed again", {keyDown, keyUp, keyDown}, "DUDH"},
        {"pad tapped while the key is held", {keyDown, padDown, padUp}, "DHH"},
        {"key and pad each tapped", {keyDown, keyUp, padDown, padUp}, "DUDU."},
    };
    for (const Case& c : cases) {
        // Both the static Input and the feeder remember keys, so both start anew, or a case ending
        // in a held Return would spoil the one after it.
        engine::EngineLoop::Reset();
        frontend::InputFeeder fresh;
        for (const Event& e : c.events) {
            SDL_Event event{};
            if (e.source == Source::Keyboard) {
                event.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
                event.key.keysym.scancode = SDL_SCANCODE_RETURN;
            } else {
                event.type = e.down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
                event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
            }
            // All the events go in before the first Commit, which puts them between two frames.
            fresh.Handle(event, {1280, 720}, {1280, 720});
        }
        for (int frame = 0; c.frames[frame] != '\0'; ++frame) {
            fresh.Commit();  // every frame, as the window does: it must not undo a waiting release
            const char want = c.frames[frame];
            // On a 'U' frame the key already reads as not held; only GetKeyUp is true there.
            EXPECT_EQ(engine::Input::GetKey(KeyCode::Return), want == 'D' || want == 'H')
                << c.name << ", frame " << frame;
            EXPECT_EQ(engine::Input::GetKeyDown(KeyCode::Return), want == 'D')
                << c.name << ", frame " << frame;
            EXPECT_EQ(engine::Input::GetKeyUp(KeyCode::Return), want == 'U') << c.name << ", frame " << frame;
            engine::Input::EndFrame();
        }
    }
}

}  // namespace

namespace {

// The window's order in a frame: the events, the feeder's commit, the menus' focus, then the frame.
// Return tapped between two frames, twice: the first shows the focus, the second presses the button.
TEST_F(InputFeederTest, AReturnTapBetweenTwoFramesPressesTheFocusedMenuButton) {
    engine::Scene menu{"Menu"};
    engine::SceneObject& canvas = menu.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& play = menu.CreateObject("Play", &canvas);
    play.AddComponent<engine::UiRect>().Place({0, 0}, {0, 0}, {540, 300}, {200, 100});
    auto& button = play.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Add(&button, [&clicks] { ++clicks; });
    engine::Scene persistent{"Persistent"};
    engine::UiFocusNavigator focus;

    for (int tap = 0; tap < 2; ++tap) {
        Press(SDL_SCANCODE_RETURN, true);
        Press(SDL_SCANCODE_RETURN, false);
        // A tap needs two frames, one for the press and one for the release, so the second tap
        // starts with Return up and gives a new down edge.
        for (int frame = 0; frame < 2; ++frame) {
            feeder.Commit();
            focus.Refresh(&menu, persistent);
            // The keys are read before EndFrame, because a down edge lasts for a single frame.
            focus.HandleKeys();
            engine::Input::EndFrame();
        }
    }
    EXPECT_EQ(focus.Focused(), &button);
    // Two taps but one click: the first Return was spent on showing the focus.
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// What the screens call the controls in the player's hands: the device of the last press. Releases, a
// stick resting inside its dead zone and the mouse (a desktop player's menus, whatever drives) leave it.
TEST_F(InputFeederTest, TheLastDeviceIsTheOneLastPressed) {
    using Device = engine::Input::Device;
    auto key = [](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = SDL_SCANCODE_LEFT;
        return event;
    };
    auto padButton = [](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        return event;
    };
    // 1000 is well under the 4000 that StickValue already reads as 0, while -30000 is nearly full
    // lock.
    auto stick = [](Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        event.caxis.value = value;
        return event;
    };
    auto finger = [](bool down) {
        SDL_Event event{};
        event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        event.tfinger.x = 0.1f;
        event.tfinger.y = 0.9f;
        return event;
    };
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    // The steps share one feeder and run in order, so each expectation builds on the step before.
    // The key's release, for example, comes after the pad press and must leave Gamepad in place.
    const struct {
        const char* what;
        SDL_Event event;
        Device after;
    } steps[] = {
        {"a key", key(true), Device::Keyboard},
        {"a pad button", padButton(true), Device::Gamepad},
        {"the key let go", key(false), Device::Gamepad},
        {"a finger", finger(true), Device::Touch},
        {"the finger lifted", finger(false), Device::Touch},
        {"a resting stick", stick(1000), Device::Touch},
        {"the stick pushed", stick(-30000), Device::Gamepad},
        {"the mouse", mouse, Device::Gamepad},
        {"a key again", key(true), Device::Keyboard},
    };
    EXPECT_EQ(engine::Input::LastDevice(), Device::Keyboard) << "before any input";
    for (const auto& step : steps) {
        // No Commit follows: the device has to change as soon as the event is handled.
        feeder.Handle(step.event, {1280, 720}, {1280, 720});
        EXPECT_EQ(engine::Input::LastDevice(), step.after) << step.what;
    }
}

}  // namespace

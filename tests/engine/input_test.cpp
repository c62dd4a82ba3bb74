#include "engine/input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "allocation_counter.h"
#include "engine/log.h"

namespace {

namespace Input = engine::Input;
using engine::KeyCode;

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

    Input::SetKey(KeyCode::Space, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsDownAndUp) {
    Input::SetKey(KeyCode::Return, true);
    Input::SetKey(KeyCode::Return, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    Input::SetKey(KeyCode::Count, true);  // not a key: ignored, not out of bounds
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, AxesAreClampedNamedAndReset) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::SetAxis("Horizontal", -0.25f);
    Input::SetAxis(Input::VERTICAL, 3.0f);
    EXPECT_EQ(Input::GetAxis(Input::HORIZONTAL), -0.25f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Input::SetAxis("Vertical", std::nanf(""));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);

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
    Input::SetAxis("Look", 0.5f);
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    test_support::AllocationCounter counter;
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
        Input::SetAxis(Input::HORIZONTAL, 0.5f);
        sum += Input::GetAxis("Horizontal") + Input::GetAxis(Input::VERTICAL) + Input::GetAxis("Look");
        sum += Input::GetAxis("NotAnAxis");
        sum += Input::GetKey(KeyCode::Space) + Input::GetKeyDown(KeyCode::A) + Input::GetKeyUp(KeyCode::F12);
        Input::SetKey(KeyCode::W, i % 2 == 0);
        sum += Input::PointerPosition().x + Input::PointerHeld();
        Input::EndFrame();
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(sum, 0.0f);
}

}  // namespace

// The player's race controls: the steering sensitivities they read and the tilt read-out they fill.

#include "game/drivers/player_control.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/race/game_events_manager.h"
#include "game/vehicle/input_info.h"
#include "support/fake_driving_settings.h"
#include "ui/game_fixture.h"

namespace {

class PlayerControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Open("Race", [](engine::Scene&) {});
    }

    static engine::Text& ReadOut() {
        engine::Scene& scene = engine::SceneManager::Active();
        engine::Scene::Batch batch(scene);
        engine::SceneObject& object = scene.CreateObject("SteerInfo");
        engine::Text& text = object.AddComponent<engine::Text>();
        object.AddComponent<game::InputInfo>();
        return text;
    }
    static game::PlayerControl& Car() {
        return engine::SceneManager::Active().CreateObject("PlayerCar").AddComponent<game::PlayerControl>();
    }

    test_support::FakeDrivingSettings settings;
};

TEST_F(PlayerControlTest, TheReadOutShowsTheTiltSensitivityAndFollowsSettingsChanges) {
    engine::Text& readOut = ReadOut();
    game::PlayerControl& control = Car();
    EXPECT_EQ(readOut.text, "20.00");  // nothing saved yet

    settings.SaveFloat("NewTiltSensitivity", 0.375f);
    settings.SaveFloat("NewSteerSensitivity", 0.5f);
    game::GameEventsManager::CallSettingsChanged();
    EXPECT_EQ(readOut.text, "0.38");
    EXPECT_FLOAT_EQ(control.steerSensitivity, 0.5f);

    // No longer listening once disabled.
    control.SetEnabled(false);
    settings.SaveFloat("NewTiltSensitivity", 7.0f);
    game::GameEventsManager::CallSettingsChanged();
    EXPECT_EQ(readOut.text, "0.38");
}

// The race screen may be built after the player's car: the read-out is filled before the car's first
// frame.
TEST_F(PlayerControlTest, AReadOutBuiltAfterTheCarIsFilledBeforeTheFirstFrame) {
    settings.SaveFloat("NewTiltSensitivity", 12.5f);
    Car();
    engine::Text& readOut = ReadOut();
    EXPECT_EQ(readOut.text, "");
    Frames(1);
    EXPECT_EQ(readOut.text, "12.50");
}

}  // namespace

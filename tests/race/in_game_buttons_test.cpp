// The in-race back button: it leaves a paused race for the main menu with the game running again.

#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/in_game_buttons.h"
#include "ui/ui_fixture.h"

namespace {

namespace SceneManager = engine::SceneManager;

class InGameButtonsTest : public UiTest {};

TEST_F(InGameButtonsTest, BackMenuUnpausesThenLoadsTheMainMenu) {
    game::InGameButtons* buttons = nullptr;
    Open("Race", [&buttons](engine::Scene& scene) {
        buttons = &scene.CreateObject("Buttons").AddComponent<game::InGameButtons>();
    });
    engine::Time::SetTimeScale(0.0f);  // paused race
    buttons->BackMenu();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace

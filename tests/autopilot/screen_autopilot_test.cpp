// The unattended trip through the screens, with a stand-in race scene that ends after two seconds the
// way the race controller does (EndQuickRace for a quick race, EndGame for a season stage).

#include "game/autopilot/screen_autopilot.h"

#include "content/results_screen.h"
#include "content/scene_registry.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "ui/game_fixture.h"

namespace {

using game::GuiManager;
using game::ScreenAutopilot;

class StandInRace : public engine::Component {
public:
    int finishAt = 2;
    void OnStart() override {
        Invoke(
            [this] {
                if (game::StageManager::isQuickRace) {
                    GuiManager::EndQuickRace(finishAt);
                } else {
                    GuiManager::EndGame(finishAt);
                }
            },
            2.0f);
    }
};

class ScreenAutopilotTest : public GameTest {
protected:
    ScreenAutopilot& Start(const std::string& stageId, int finishAt) {
        test_support::ScopedEnv lang("LANG", "en_US.UTF-8");
        content::RegisterScenes();
        for (const char* track : {"Harbour", "Canyon", "Forest", "Airfield"}) {
            engine::SceneManager::Register(track, [finishAt](engine::Scene& scene) {
                scene.CreateObject("Race").AddComponent<StandInRace>().finishAt = finishAt;
                content::BuildResultsScreen(scene);
            });
        }
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        auto& pilot =
            engine::SceneManager::Persistent().CreateObject("Pilot").AddComponent<ScreenAutopilot>();
        pilot.stageId = stageId;
        return pilot;
    }
    static void RunUntilFinished(ScreenAutopilot& pilot) {
        for (int frame = 0; frame < 3000 && !pilot.Finished(); ++frame) Frames(1);
    }
};

TEST_F(ScreenAutopilotTest, QuickRaceTripPaysThePositionAndReturnsToTheMenu) {
    ScreenAutopilot& pilot = Start("", 2);
    RunUntilFinished(pilot);
    ASSERT_EQ(pilot.phase, ScreenAutopilot::Phase::Done) << pilot.failure;
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(pilot.position, 2);
    EXPECT_EQ(pilot.stars, 2);
    EXPECT_EQ(pilot.coinsGained, 350);
    EXPECT_EQ(pilot.pxGained, 140);
    EXPECT_EQ(GuiManager::GetCoins(), 350);
    EXPECT_EQ(ScreenAutopilot::TotalExperience(GuiManager::GetPlayerLevel(), GuiManager::GetPlayerPx()), 140);
    EXPECT_EQ(GuiManager::GetGasAmount(), 10);
}

// A new player's first trip is the tutorial's race and ends on the season screen, where the tutorial
// leaves the player; a trip started again from there (an unattended window chains trips this way) closes
// the season screen and races again instead of counting the tutorial's race once more.
TEST_F(ScreenAutopilotTest, ATripRestartedAfterTheTutorialsRaceRacesAgain) {
    ScreenAutopilot& pilot = Start("", 2);
    RunUntilFinished(pilot);
    ASSERT_EQ(pilot.phase, ScreenAutopilot::Phase::Done) << pilot.failure;
    const int coinsAfterTutorial = GuiManager::GetCoins();
    pilot.Restart("");
    RunUntilFinished(pilot);
    ASSERT_EQ(pilot.phase, ScreenAutopilot::Phase::Done) << pilot.failure;
    EXPECT_EQ(pilot.position, 2);
    EXPECT_EQ(pilot.coinsGained, 350);
    EXPECT_EQ(GuiManager::GetCoins(), coinsAfterTutorial + 350);
}

TEST_F(ScreenAutopilotTest, TotalExperienceOfAnyStoredLevelNeitherWrapsNorRunsAway) {
    EXPECT_EQ(ScreenAutopilot::TotalExperience(3, 10), 60 + 143 + 10);
    EXPECT_EQ(ScreenAutopilot::TotalExperience(INT32_MAX, INT32_MAX), INT32_MAX);
    EXPECT_EQ(ScreenAutopilot::TotalExperience(INT32_MIN, 5), 5);
    EXPECT_GT(ScreenAutopilot::TotalExperience(INT32_MAX, 0), 0);
}

TEST_F(ScreenAutopilotTest, SeasonStageTripRecordsTheStarsAndPaysTheStage) {
    // A player past the menu tutorial (a new one follows it first: the e2e tests' autoplay).
    game::SerializationManager::SaveFile("tutorial_currentState", 3);
    ScreenAutopilot& pilot = Start("stage01", 1);
    RunUntilFinished(pilot);
    ASSERT_EQ(pilot.phase, ScreenAutopilot::Phase::Done) << pilot.failure;
    const game::StageInfo* stage = game::StageManager::currentStage;
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->id, "stage01");
    EXPECT_FALSE(game::StageManager::isQuickRace);
    EXPECT_EQ(pilot.stars, 3);
    EXPECT_EQ(stage->GetStarAmount(), 3);
    EXPECT_EQ(pilot.coinsGained, stage->coinsReward);
    EXPECT_EQ(pilot.pxGained, stage->pxReward);
}

TEST_F(ScreenAutopilotTest, UnknownStagesAndMissingScenesFailClearly) {
    ScreenAutopilot& pilot = Start("stage99", 1);
    RunUntilFinished(pilot);
    EXPECT_EQ(pilot.phase, ScreenAutopilot::Phase::Failed);
    EXPECT_NE(pilot.failure.find("stage99"), std::string::npos);
}

}  // namespace

// The menu's switch between its main panel and the season, and the jump to the furthest stage reached.

#include "game/ui/re_open_season.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/progression/stage_manager.h"
#include "game/ui/level_setter.h"
#include "ui/season_fixture.h"

namespace {

using game::ReOpenSeason;
using game::SeasonSetter;

class ReOpenSeasonTest : public SeasonTest {
protected:
    // A menu with a main panel and a season of one button per stage, the season hidden.
    void BuildMenu() {
        Open("Menu", [this](engine::Scene& scene) {
            main = &scene.CreateObject("Main");
            season = &scene.CreateObject("Season");
            switcher = &scene.CreateObject("Menu").AddComponent<ReOpenSeason>();
            switcher->main = main;
            switcher->season = season;
            for (int i = 1; i <= STAGES; ++i) {
                engine::SceneObject& button = scene.CreateObject("StageButton", season);
                button.AddComponent<engine::Button>();
                auto& level = button.AddComponent<game::LevelSetter>();
                level.level = &Stage(i);
                switcher->levels.push_back(&level);
            }
            season->SetActive(false);
        });
        Frames(1);
    }
    engine::SceneObject* main = nullptr;
    engine::SceneObject* season = nullptr;
    ReOpenSeason* switcher = nullptr;
};

TEST_F(ReOpenSeasonTest, AfterASeasonRaceTheMenuOpensOnTheSeasonOnce) {
    game::StageManager::reOpenSeason = true;
    BuildMenu();
    EXPECT_TRUE(season->ActiveSelf());
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_FALSE(game::StageManager::reOpenSeason);

    switcher->ShowMain();
    BuildMenu();  // the next visit of the menu, with no season race in between
    EXPECT_FALSE(season->ActiveSelf());
    EXPECT_TRUE(main->ActiveSelf());
}

TEST_F(ReOpenSeasonTest, OpenLastLevelOpensTheFurthestStageReachedInOrder) {
    for (int i = 2; i <= 4; ++i) Stage(i).SetUnlocked(true);
    BuildMenu();
    switcher->OpenLastLevel();
    EXPECT_EQ(SeasonSetter::currentLevel, &Stage(4));
}

TEST_F(ReOpenSeasonTest, OpenLastLevelStopsAtTheFirstLockedStageAndDoesNothingWhenTheFirstIsLocked) {
    Stage(3).SetUnlocked(true);  // stage 2 is still locked: 3 is out of reach in order
    BuildMenu();
    switcher->OpenLastLevel();
    EXPECT_EQ(SeasonSetter::currentLevel, &Stage(1));

    SeasonSetter::currentLevel = nullptr;
    Stage(1).SetUnlocked(false);
    switcher->OpenLastLevel();
    EXPECT_EQ(SeasonSetter::currentLevel, nullptr);
}

}  // namespace

// The finishing order on the results: finished racers by their times, then those still driving, then
// those knocked out, the player's row picked out, and times filled in as the others cross the line.

#include "game/ui/results_order_setter.h"

#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "game/progression/gui_manager.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using racetest::MiniRace;

class ResultsOrderSetterTest : public racetest::RaceWorld {
protected:
    MiniRace mini;
    game::ResultsOrderSetter* setter = nullptr;
    // Four rows of three cells each: place, name, time.
    engine::Text* texts[4][3] = {};
    engine::Text* best = nullptr;

    void SetUp() override {
        RaceWorld::SetUp();
        // Set before Load, since a Circuit race takes its lap count from this preference.
        engine::Prefs::SetInt("Laps", 3);
        mini.Load(game::RaceType::Circuit, 3);
        engine::Scene& scene = engine::SceneManager::Active();
        // Stays open to the end of SetUp, so the setter has its rows and its best-lap line before
        // the batch closes.
        engine::Scene::Batch batch(scene);
        setter = &scene.CreateObject("Results").AddComponent<game::ResultsOrderSetter>();
        for (auto& row : texts) {
            // Taken by reference, so that the new Text is stored in the texts array and the row
            // pushed below points at the same objects.
            for (auto*& text : row) text = &scene.CreateObject("Text").AddComponent<engine::Text>();
            setter->rows.push_back({row[0], row[1], row[2]});
        }
        best = &scene.CreateObject("Best").AddComponent<engine::Text>();
        setter->bestLap = best;
    }
};

TEST_F(ResultsOrderSetterTest, FinishedByTimeThenRunningThenOutAndTimesComeInAsTheyFinish) {
    game::Statistics& player = mini.AddRacer("You", true);
    game::Statistics& winner = mini.AddRacer("Winner", false);
    game::Statistics& driving = mini.AddRacer("Still driving", false);
    game::Statistics& out = mini.AddRacer("Out", false);
    mini.race->playerClone = &player.Object();
    MiniRace::Frames(1);
    // The winner has the shorter time, 80.5 s against 83 s, but the worse rank. Sorting by rank
    // would put the player first, so the expected order proves that the times decide.
    winner.finishedRace = true, winner.totalTimeCounter = 80.5f, winner.rank = 2;  // a stale rank
    player.finishedRace = true, player.totalTimeCounter = 83.0f, player.rank = 1,
    player.bestLapCounter = 27.25f;
    driving.rank = 3;
    // Added last and knocked out, with no time to show: its row gets "--", while a car still
    // driving gets "--:--:--".
    out.knockedOut = true;

    game::GuiManager::NotifyEndGame(2, 2);
    // Times read as minutes, seconds and hundredths: 80.5 s is 1 min 20 s and 50 hundredths, so
    // "01:20:50".
    const char* order[][3] = {{"1", "Winner", "01:20:50"},
                              {"2", "You", "01:23:00"},
                              {"3", "Still driving", "--:--:--"},
                              {"4", "Out", "--"}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(texts[i][c]->text, order[i][c]) << "row " << i << " cell " << c;
    EXPECT_EQ(texts[1][1]->color, setter->playerColor);
    EXPECT_EQ(texts[3][1]->color, setter->outColor);
    EXPECT_EQ(best->text, "Best lap  00:27:25");

    // The end of the race is not announced again: one more frame is enough for the open results to
    // pick up the new time.
    driving.finishedRace = true, driving.totalTimeCounter = 95.0f;
    MiniRace::Frames(1);
    EXPECT_EQ(texts[2][2]->text, "01:35:00") << "the time shows once the car is in";
}

// A full lap driven shows on the results as it was timed, in the modes whose lap timer counts down (the
// time left) as in those that count up.
TEST_F(ResultsOrderSetterTest, TheBestLapShowsInEveryMode) {
    for (game::RaceType type : {game::RaceType::Circuit, game::RaceType::Elimination,
                                game::RaceType::Checkpoints, game::RaceType::LapKnockout}) {
        mini.Load(type, 3);
        engine::Scene& scene = engine::SceneManager::Active();
        engine::Text* line = nullptr;
        {
            // The inner block closes the batch before the racers are added and frames run.
            engine::Scene::Batch batch(scene);
            auto& results = scene.CreateObject("Results").AddComponent<game::ResultsOrderSetter>();
            line = &scene.CreateObject("Best").AddComponent<engine::Text>();
            results.bestLap = line;
        }
        game::Statistics& player = mini.AddRacer("You", true);
        mini.AddRacer("Rival", false, 3);
        mini.race->playerClone = &player.Object();
        MiniRace::Frames(1);
        mini.race->raceStarted = true;
        constexpr int LAP_FRAMES = 60;  // 1.2 s at the mini race's frame
        // The frames for passing the nodes and crossing the line are taken off the waiting time,
        // so that the whole lap comes to about 60 frames.
        MiniRace::Frames(LAP_FRAMES - MiniRace::NODES);
        mini.PassNodes(player, 0, MiniRace::NODES - 1);
        mini.CrossFinish(player);
        // 60 frames of 0.02 s make 1.2 s, give or take one and a half frames. In the modes that
        // count down, this fails if the time left were stored instead of the time driven.
        ASSERT_NEAR(player.bestLapCounter, LAP_FRAMES * 0.02f, 0.03f) << static_cast<int>(type);
        game::GuiManager::NotifyEndGame(1, 3);
        // Built with the same FormatTime as the race uses, so this checks which value is shown.
        // The test above pins the format itself.
        EXPECT_EQ(line->text, "Best lap  " + game::RaceManager::FormatTime(player.bestLapCounter))
            << static_cast<int>(type);
    }
}

}  // namespace

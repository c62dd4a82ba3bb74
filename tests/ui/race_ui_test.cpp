// The race screen's model as each mode reads it: the clock that matters in the mode, who is in danger,
// the last-place warning, what a gate gave, the speed-trap totals, and the race messages in Spanish.

#include "game/ui/race_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::RaceManager;
using game::RaceType;
using game::RaceUI;
using racetest::MiniRace;

constexpr int FRAMES_PER_SECOND = 50;  // MiniRace frames are 0.02 s

class RaceUiTest : public racetest::RaceWorld {
protected:
    MiniRace mini;

    // A started race of `type`: the player on the line, rivals at nodes further on (ahead of the player).
    game::Statistics& Start(RaceType type, std::initializer_list<int> rivalNodes, int playerNode = 0) {
        engine::Prefs::SetInt("Laps", 3);  // a Circuit race reads its laps from the launch
        mini.Load(type, 3);
        game::Statistics& player = mini.AddRacer("You", true, playerNode);
        int n = 0;
        for (int node : rivalNodes) mini.AddRacer("Rival" + std::to_string(++n), false, node);
        mini.race->playerClone = &player.Object();
        MiniRace::Frames(1);
        game::RankManager::instance->RefreshRacerCount();
        RaceUI::instance->RefreshInRaceStandings();
        mini.race->raceStarted = true;
        return player;
    }
    static void Seconds(float seconds) { MiniRace::Frames(static_cast<int>(seconds * FRAMES_PER_SECOND)); }
    static const RaceUI& Ui() { return *RaceUI::instance; }
};

// Every racer's own lap timer runs out with the first elimination; the screen follows the race's timer,
// which starts again for the next one.
TEST_F(RaceUiTest, EliminationCountsDownToEachNextEliminationAndNamesWhoIsInDanger) {
    game::Statistics& player = Start(RaceType::Elimination, {2, 3, 4});
    Seconds(10.0f);
    EXPECT_EQ(Ui().clock, RaceUI::Clock::NextOut);
    EXPECT_EQ(Ui().clockText.substr(0, 5), "00:19") << Ui().clockText;
    EXPECT_FALSE(Ui().clockWarning);
    // The player starts behind the rivals: last, so next out.
    EXPECT_EQ(Ui().dangerName, "You");

    Seconds(16.0f);  // 26 s in: the last seconds before the first elimination
    EXPECT_TRUE(Ui().clockWarning);

    Seconds(10.0f);  // 36 s: the player went out at 30 s, the rivals race on
    EXPECT_TRUE(player.knockedOut);
    EXPECT_LT(player.lapTimeCounter, 0.5f) << "the player's own timer had run out";
    EXPECT_EQ(Ui().clockText.substr(0, 5), "00:23") << Ui().clockText;
    EXPECT_FALSE(Ui().clockWarning) << "no warning for a player already out";
    EXPECT_NE(Ui().dangerName, "You");
    EXPECT_FALSE(Ui().dangerName.empty());
}

TEST_F(RaceUiTest, CheckpointsShowTheTimeLeftWhatEachGateAddsAndWarnInTheLastSeconds) {
    game::Statistics& player = Start(RaceType::Checkpoints, {});
    Seconds(0.5f);
    EXPECT_EQ(Ui().clock, RaceUI::Clock::TimeLeft);
    EXPECT_EQ(Ui().clockText.substr(0, 5), "00:09") << "the run starts with 10 s";
    EXPECT_TRUE(Ui().gateText.empty());

    player.RegisterCheckpoint(game::Checkpoint::CheckpointType::TimeCheckpoint, 8.0f);
    MiniRace::Frames(1);
    EXPECT_EQ(Ui().gateText, "+ 00:08:00");
    EXPECT_FLOAT_EQ(Ui().gateAlpha, 1.0f);
    EXPECT_EQ(Ui().raceInfoText, "") << "the gain has one read-out; no race message repeats it";
    EXPECT_EQ(Ui().clockText.substr(0, 5), "00:17");

    Seconds(3.0f);  // the gain fades away after two seconds
    EXPECT_TRUE(Ui().gateText.empty());
    Seconds(10.0f);
    EXPECT_TRUE(Ui().clockWarning) << Ui().clockText;
    Seconds(5.0f);
    EXPECT_TRUE(player.knockedOut) << "out of time";
    EXPECT_EQ(Ui().clockText, "00:00:00");
    EXPECT_FALSE(Ui().clockWarning);
}

// A race that keeps its short messages back (the switch the rules read) keeps the gate's gain back too.
TEST_F(RaceUiTest, AGatesGainIsAShortMessageTheRaceCanKeepBack) {
    game::Statistics& player = Start(RaceType::Checkpoints, {});
    mini.race->showRaceInfoMessages = false;
    player.RegisterCheckpoint(game::Checkpoint::CheckpointType::TimeCheckpoint, 8.0f);
    MiniRace::Frames(1);
    EXPECT_EQ(Ui().gateText, "");
    EXPECT_GT(player.lapTimeCounter, 17.0f) << "the gate still adds its time";
}

TEST_F(RaceUiTest, LapKnockoutWarnsTheLastPlacedPlayerAndCountsTheLapsLeft) {
    game::Statistics& player = Start(RaceType::LapKnockout, {2, 3});
    Seconds(2.0f);
    EXPECT_EQ(player.rank, 3);
    EXPECT_TRUE(Ui().lastPlaceWarning);
    EXPECT_EQ(Ui().lapsLeft, mini.race->totalLaps);
    player.lap = mini.race->totalLaps;
    MiniRace::Frames(1);
    EXPECT_EQ(Ui().lapsLeft, 1) << "the last lap is the one left";

    // Ahead of a rival: no warning.
    game::Statistics& ahead = Start(RaceType::LapKnockout, {0, 3}, 2);
    Seconds(2.0f);
    EXPECT_EQ(ahead.rank, 2);
    EXPECT_FALSE(Ui().lastPlaceWarning);

    // Not in other modes, even in last place.
    game::Statistics& circuitPlayer = Start(RaceType::Circuit, {2, 3});
    Seconds(2.0f);
    EXPECT_EQ(circuitPlayer.rank, 3);
    EXPECT_FALSE(Ui().lastPlaceWarning);
}

TEST_F(RaceUiTest, SpeedTrapsShowEachTrapsSpeedTheRunningTotalAndTheLeadersTotals) {
    game::Statistics& player = Start(RaceType::SpeedTrap, {2});
    std::vector<game::Statistics*> racers;
    mini.race->GetScene().FindComponents(racers);
    game::Statistics* rival = nullptr;
    for (game::Statistics* s : racers)
        if (s != &player) rival = s;
    ASSERT_NE(rival, nullptr);
    // Two traps passed by the player, one by the rival.
    player.speedRecord = 212.4f + 187.2f;
    player.lastTrapSpeed = 187.2f;
    rival->speedRecord = 230.0f;
    game::RaceEvents::CallPlayerCheckpoint(game::Checkpoint::CheckpointType::Speedtrap);
    Seconds(1.0f);
    EXPECT_EQ(Ui().gateText, "187 km/h");
    EXPECT_EQ(Ui().trapTotalText, "400 km/h");
    ASSERT_EQ(Ui().standings.size(), 2u);
    // Ranked by the totals, each row with its total.
    EXPECT_TRUE(Ui().standings[0].player);
    EXPECT_EQ(Ui().standings[0].score, "400");
    EXPECT_EQ(Ui().standings[1].score, "230");
}

TEST_F(RaceUiTest, RaceMessagesAndThePlayersNameReadInTheSelectedLanguage) {
    LoadTranslations(2);
    game::Statistics& player = Start(RaceType::Elimination, {2, 3});
    mini.race->SetRacerPreferences();
    EXPECT_EQ(player.racerDetails.racerName, "Tú");
    std::vector<std::string> shown;
    game::RaceEvents::OnRaceInfo.Add(
        this, [&shown](std::string_view text, float, engine::Color) { shown.emplace_back(text); });
    Seconds(31.0f);  // the player, last, goes out first
    EXPECT_TRUE(player.knockedOut);
    Seconds(30.0f);  // then the last of the rivals
    std::vector<game::Statistics*> racers;
    mini.race->GetScene().FindComponents(racers);
    std::string rivalOut;
    for (const game::Statistics* s : racers)
        if (s != &player && s->knockedOut) rivalOut = s->racerDetails.racerName + ": eliminado.";
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Tú: eliminado.");
    EXPECT_EQ(shown[1], rivalOut);
    EXPECT_EQ(Ui().failTitle, "ELIMINADO");
}

// Two messages raised by one line crossing are both seen, the first for a short while, the second for
// its whole time; and a message raised alone is not cut short.
TEST_F(RaceUiTest, MessagesRaisedTogetherShowOneAfterAnotherInOrder) {
    Start(RaceType::Circuit, {2});
    const engine::Color white = engine::Color::White();
    game::RaceEvents::CallRaceInfo("New best time!", 2.0f, white);
    game::RaceEvents::CallRaceInfo("FINAL LAP!", 2.0f, white);
    EXPECT_EQ(Ui().raceInfoText, "New best time!");
    Seconds(1.0f);
    EXPECT_EQ(Ui().raceInfoText, "New best time!");
    EXPECT_GT(Ui().raceInfoAlpha, 0.0f);
    Seconds(RaceUI::QUEUED_INFO_SECONDS - 1.0f + 0.04f);
    EXPECT_EQ(Ui().raceInfoText, "FINAL LAP!");
    EXPECT_FLOAT_EQ(Ui().raceInfoAlpha, 1.0f);
    Seconds(1.9f);
    EXPECT_EQ(Ui().raceInfoText, "FINAL LAP!") << "the last in the queue keeps its whole time";
    Seconds(0.2f);
    EXPECT_EQ(Ui().raceInfoText, "");

    // Alone, a message stays up its whole time.
    game::RaceEvents::CallRaceInfo("Rival1 eliminated.", 2.0f, white);
    Seconds(1.9f);
    EXPECT_EQ(Ui().raceInfoText, "Rival1 eliminated.");
}

// A burst longer than the queue keeps the newest: the one up, then the latest that waited, in order.
TEST_F(RaceUiTest, ABurstOfMessagesKeepsTheNewestInOrder) {
    Start(RaceType::Circuit, {2});
    std::vector<std::string> seen;
    const int raised = static_cast<int>(RaceUI::INFO_QUEUE) + 3;
    for (int i = 0; i < raised; ++i)
        game::RaceEvents::CallRaceInfo("Message " + std::to_string(i), 2.0f, engine::Color::White());
    for (int frame = 0; frame < 20 * FRAMES_PER_SECOND && !Ui().raceInfoText.empty(); ++frame) {
        if (seen.empty() || seen.back() != Ui().raceInfoText) seen.push_back(Ui().raceInfoText);
        MiniRace::Frames(1);
    }
    std::vector<std::string> expected = {"Message 0"};
    for (int i = raised - static_cast<int>(RaceUI::INFO_QUEUE); i < raised; ++i)
        expected.push_back("Message " + std::to_string(i));
    EXPECT_EQ(seen, expected);
}

}  // namespace

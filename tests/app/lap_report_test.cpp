// The lap report counts what the race and the cars announce in the lap each racer is driving: respawns
// (through the race controller itself), both kinds of penalty, contacts between cars once a pair, and
// wall contacts once a scrape however many wall pieces it runs along.

#include "app/lap_report.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/layers.h"
#include "game/vehicle/car_collisions.h"
#include "game/vehicle/collision_penalty.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using app::LapCounts;
using game::CarCollisions;

// A race with a player and a rival, and a report that watches both. The tests do not drive: they
// set each racer's lap by hand and then raise the events, or respawn through the race controller,
// and read the counts back.
class LapReportTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        mini.Load(game::RaceType::Circuit, 3);
        player = &mini.AddRacer("Player", true);
        rival = &mini.AddRacer("Rival", false, 4);
        racetest::MiniRace::Frames(1);
        // A contact event carries just two scene objects, so the cars and the wall pieces are put
        // on different layers here.
        for (game::Statistics* racer : {player, rival})
            racer->Object().SetLayer(engine::Layers::NameToLayer("Vehicle"));
        wall = &engine::SceneManager::Active().CreateObject("WallPiece");
        wall->SetLayer(engine::Layers::NameToLayer("Boundaries"));
        nextWall = &engine::SceneManager::Active().CreateObject("NextWallPiece");
        nextWall->SetLayer(engine::Layers::NameToLayer("Boundaries"));
        // The start is set by hand, without a countdown. Respawns depend on it, as the controller
        // refuses them before the start.
        mini.race->raceStarted = true;
        // After the race's events were cleared for this test.
        report.emplace();
        report->Watch({player, rival}, 3);
    }
    // Going through the controller, not raising an event directly, also checks that a real respawn
    // reaches the report.
    void Respawn(game::Statistics& racer) { mini.race->RespawnRacer(racer.Object(), *mini.nodes[0], 0.0f); }

    racetest::MiniRace mini;
    // Optional so that it can be built late in SetUp, once the race is loaded, and not together
    // with the fixture.
    std::optional<app::LapReport> report;
    game::Statistics* player = nullptr;
    game::Statistics* rival = nullptr;
    engine::SceneObject* wall = nullptr;
    // A second piece lets a car pass from one wall to another without leaving the walls.
    engine::SceneObject* nextWall = nullptr;
};

// The player's lap moves from 1 to 3 between its two events, so each must be booked under the lap
// at the moment it is raised. FieldLap adds up the racers within one lap, and RacerTotal adds up
// the laps of one racer.
TEST_F(LapReportTest, EachHappeningCountsInTheLapItsRacerIsDriving) {
    player->lap = 1;
    rival->lap = 2;
    Respawn(*player);
    Respawn(*rival);
    CarCollisions::OnRearEndPenalty.Raise(rival->Object());
    player->lap = 3;
    game::CollisionPenalty::OnPenaltyStarted.Raise(player->Object());

    EXPECT_EQ(report->FieldLap(1).respawns, 1);
    EXPECT_EQ(report->FieldLap(2).respawns, 1);
    EXPECT_EQ(report->FieldLap(2).rearEndPenalties, 1);
    EXPECT_EQ(report->FieldLap(3).ghostPenalties, 1);
    // The rival's penalty belongs to lap 2 alone and must not show in the laps beside it.
    EXPECT_EQ(report->FieldLap(1).rearEndPenalties + report->FieldLap(3).rearEndPenalties, 0);
    EXPECT_EQ(report->RacerTotal(*player).respawns, 1);
    EXPECT_EQ(report->RacerTotal(*player).ghostPenalties, 1);
    EXPECT_EQ(report->RacerTotal(*rival).rearEndPenalties, 1);
    EXPECT_EQ(report->RacerTotal(*rival).ghostPenalties, 0);
}

// Three ways of being out of the race are tried: the race not started, a racer still on lap 0, and
// a racer already marked as finished.
TEST_F(LapReportTest, NothingCountsBeforeTheStartOrAfterTheRacersFinish) {
    mini.race->raceStarted = false;
    Respawn(*player);  // the race controller refuses it before "GO!"
    mini.race->raceStarted = true;
    player->lap = 0;
    CarCollisions::OnRearEndPenalty.Raise(player->Object());
    rival->lap = 4;
    rival->finishedRace = true;
    Respawn(*rival);
    CarCollisions::OnContactBegan.Raise(rival->Object(), *wall);

    const std::string table = report->Format();
    // Laps 0 and 4 lie outside the three laps being watched, and asking for them must give zeros
    // too.
    for (int lap = 0; lap <= 4; ++lap) {
        const LapCounts c = report->FieldLap(lap);
        EXPECT_EQ(c.respawns + c.rearEndPenalties + c.wallContacts, 0) << "lap " << lap;
    }
    EXPECT_NE(table.find("| all | 0 | 0 | 0 | 0 | 0 |"), std::string::npos) << table;
}

// Each car hears of every pair of its boxes touching the other car's.
void Touch(const engine::SceneObject& a, const engine::SceneObject& b, int boxPairs) {
    // Both directions are raised for each pair, so three box pairs make six events that still
    // stand for one touch.
    for (int i = 0; i < boxPairs; ++i) {
        CarCollisions::OnContactBegan.Raise(a, b);
        CarCollisions::OnContactBegan.Raise(b, a);
    }
}
// Ends as many box pairs as asked, in both directions. The cars are apart only when the pairs
// ended add up to the pairs begun.
void Part(const engine::SceneObject& a, const engine::SceneObject& b, int boxPairs) {
    for (int i = 0; i < boxPairs; ++i) {
        CarCollisions::OnContactEnded.Raise(a, b);
        CarCollisions::OnContactEnded.Raise(b, a);
    }
}

TEST_F(LapReportTest, TwoCarsTouchingAreOneContactOfTheFieldAndOneOfEachCar) {
    player->lap = 2;
    rival->lap = 2;
    Touch(player->Object(), rival->Object(), 3);
    EXPECT_EQ(report->FieldLap(2).carContacts, 1);
    EXPECT_EQ(report->RacerTotal(*player).carContacts, 1);
    EXPECT_EQ(report->RacerTotal(*rival).carContacts, 1);
    // Of three touching pairs two end and one begins again, which leaves 3 - 2 + 1 = 2. The pairs
    // never reach zero, so no new contact is counted.
    Part(player->Object(), rival->Object(), 2);
    Touch(player->Object(), rival->Object(), 1);
    EXPECT_EQ(report->FieldLap(2).carContacts, 1) << "still touching through one pair of boxes";

    // Apart for a frame, then together again, with one of the two over the line: the one still racing
    // counts the pair.
    Part(player->Object(), rival->Object(), 2);
    // Time has to pass while the cars are apart, otherwise the next touch could be taken for the
    // same contact.
    racetest::MiniRace::Frames(2);
    rival->finishedRace = true;
    // The finished rival is named first, so its event arrives before the player's. The pair still
    // counts for the field and the player, while the rival's total stays at 1.
    Touch(rival->Object(), player->Object(), 1);
    EXPECT_EQ(report->FieldLap(2).carContacts, 2);
    EXPECT_EQ(report->RacerTotal(*player).carContacts, 2);
    EXPECT_EQ(report->RacerTotal(*rival).carContacts, 1);
}

TEST_F(LapReportTest, ARearEndHitFeltThroughSeveralBoxesIsOnePenalty) {
    rival->lap = 1;
    CarCollisions::OnRearEndPenalty.Raise(rival->Object());
    // A second raise with no frame in between is the same hit, felt through another box.
    CarCollisions::OnRearEndPenalty.Raise(rival->Object());
    EXPECT_EQ(report->FieldLap(1).rearEndPenalties, 1);
    // A single frame is enough to make the next raise a new penalty.
    racetest::MiniRace::Frames(1);
    CarCollisions::OnRearEndPenalty.Raise(rival->Object());
    EXPECT_EQ(report->FieldLap(1).rearEndPenalties, 2);
}

TEST_F(LapReportTest, AScrapeAlongWallPiecesIsOneWallContactAndAFreshHitIsAnother) {
    player->lap = 1;
    CarCollisions::OnContactBegan.Raise(player->Object(), *wall);
    // Running on from one piece to the next within one step.
    CarCollisions::OnContactEnded.Raise(player->Object(), *wall);
    CarCollisions::OnContactBegan.Raise(player->Object(), *nextWall);
    EXPECT_EQ(report->FieldLap(1).wallContacts, 1);

    CarCollisions::OnContactEnded.Raise(player->Object(), *nextWall);
    // Five frames away from any wall end the scrape, so touching even the first piece again is a
    // new contact.
    racetest::MiniRace::Frames(5);
    CarCollisions::OnContactBegan.Raise(player->Object(), *wall);
    EXPECT_EQ(report->FieldLap(1).wallContacts, 2);
    EXPECT_EQ(report->RacerTotal(*player).wallContacts, 2);
    EXPECT_EQ(report->FieldLap(1).carContacts, 0) << "a wall is no car";
}

// Each lap has its own row, then comes the sum, then one row per racer. The first figure is the
// respawns, 1 + 2 = 3 in all, and the rival is listed although nothing happened to it.
TEST_F(LapReportTest, TheTableListsEveryLapTheTotalsAndEachRacer) {
    player->lap = 1;
    Respawn(*player);
    player->lap = 2;
    Respawn(*player);
    Respawn(*player);
    const std::string table = report->Format();
    EXPECT_NE(table.find("| 1 | 1 | 0 | 0 | 0 | 0 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 2 | 2 | 0 | 0 | 0 | 0 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| all | 3 | 0 | 0 | 0 | 0 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| Player | 3 | 0 | 0 | 0 | 0 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| Rival | 0 | 0 | 0 | 0 | 0 |"), std::string::npos) << table;
}

}  // namespace

// Whole races, headless, with a fixed seed: every mode from the grid to the last racer.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"
#include "engine/time.h"
#include "game/progression/stage_info.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "game/ui/race_ui.h"
#include "race/race_fixture.h"

namespace {

using game::RaceManager;
using game::RaceRunner;
using game::RaceRunSettings;
using game::Statistics;

std::vector<Statistics*> Racers() {
    std::vector<Statistics*> all;
    engine::SceneManager::Active().FindComponents<Statistics>(all, true);
    return all;
}

class RaceModes : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }
    static RaceRunSettings Race(const char* track, const char* type, int opponents, int laps) {
        RaceRunSettings s;
        s.track = track;
        s.raceType = type;
        s.opponents = opponents;
        s.laps = laps;
        s.seed = 7;
        return s;
    }
};

// Lap and node history per racer, watched frame by frame.
struct LapWatch {
    struct Track {
        int lap = 0;
        int node = 0;
        bool lapJumped = false;    // a lap counted more than one at a time
        bool nodeSkipped = false;  // a node passed out of order
        bool lapWithoutAllNodes = false;
        int laps = 0;
    };
    std::map<const Statistics*, Track> tracks;

    void Look() {
        for (Statistics* s : Racers()) {
            auto [it, fresh] = tracks.try_emplace(s);
            Track& t = it->second;
            if (fresh) {
                t.lap = s->lap;
                t.node = s->currentNodeNumber;
                continue;
            }
            if (s->lap != t.lap) {
                if (s->lap != t.lap + 1) t.lapJumped = true;
                ++t.laps;
            }
            const int n = static_cast<int>(s->path.size());
            if (n > 0 && s->currentNodeNumber != t.node && s->currentNodeNumber != (t.node + 1) % n &&
                t.lap > 0)
                t.nodeSkipped = true;
            t.lap = s->lap;
            t.node = s->currentNodeNumber;
        }
    }
};

TEST_F(RaceModes, CircuitOfEightCarsEndsWithEveryCarLappingInOrder) {
    LapWatch watch;
    const auto result = RaceRunner::Run(Race("Harbour", "Circuit", 7, 3), [&watch] { watch.Look(); });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.playerState, "Complete");
    EXPECT_GE(result.playerPosition, 1);
    EXPECT_LE(result.playerPosition, 8);
    ASSERT_EQ(result.order.size(), 8u);
    ASSERT_EQ(watch.tracks.size(), 8u);
    for (const auto& [stats, track] : watch.tracks) {
        EXPECT_FALSE(track.lapJumped) << stats->racerDetails.racerName;
        EXPECT_FALSE(track.nodeSkipped) << stats->racerDetails.racerName;
    }
    for (const auto& r : result.order) {
        EXPECT_TRUE(r.finished) << r.name;
        EXPECT_EQ(r.lapsCompleted, 3) << r.name;
    }
    // Finished racers keep the order they finished in: race times never decrease down the list.
    for (std::size_t i = 1; i < result.order.size(); ++i)
        EXPECT_LE(result.order[i - 1].totalTime, result.order[i].totalTime + 0.5f) << result.order[i].name;
}

TEST_F(RaceModes, LapKnockoutOfEightRunsSevenLapsAndDropsOneRacerPerLap) {
    int laps = 0;
    bool moreOutThanLaps = false;
    std::map<const Statistics*, bool> out;
    int leaderLaps = 0;
    const auto result = RaceRunner::Run(Race("Forest", "LapKnockout", 7, 3), [&] {
        RaceManager* race = RaceManager::instance;
        if (race == nullptr) return;
        laps = race->totalLaps;
        int knockedOut = 0;
        for (Statistics* s : Racers()) {
            knockedOut += s->knockedOut ? 1 : 0;
            leaderLaps = std::max(leaderLaps, s->lap - 1);
        }
        // Never more racers out than laps completed at the front of the race.
        if (knockedOut > leaderLaps) moreOutThanLaps = true;
    });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(laps, 7);
    EXPECT_FALSE(moreOutThanLaps);
    ASSERT_EQ(result.order.size(), 8u);
    EXPECT_TRUE(result.order.front().finished);
    EXPECT_EQ(result.order.front().lapsCompleted, 7);
    // The order lists the last one out last; each knock-out came at a later lap (or the same lap count)
    // than the one before it, and the k-th knock-out at the earliest when the leader completed lap k.
    for (int k = 1; k <= 7; ++k) {
        const auto& knocked = result.order[static_cast<std::size_t>(8 - k)];
        EXPECT_TRUE(knocked.knockedOut) << knocked.name;
        if (k > 1) {
            EXPECT_GE(knocked.lapsCompleted, result.order[static_cast<std::size_t>(9 - k)].lapsCompleted)
                << knocked.name;
        }
    }
}

TEST_F(RaceModes, EliminationOfFourKnocksOutTheLastAtThirtySixtyAndNinetySeconds) {
    double startedAt = -1.0;
    std::vector<double> knockouts;
    std::map<const Statistics*, bool> out;
    std::vector<int> racersLeftAtKnockout;
    // Enough laps that the race is still on at the third knock-out.
    const auto result = RaceRunner::Run(Race("Canyon", "Elimination", 3, 6), [&] {
        RaceManager* race = RaceManager::instance;
        if (race == nullptr) return;
        if (race->raceStarted && startedAt < 0.0) startedAt = engine::Time::GameTime();
        for (Statistics* s : Racers())
            if (s->knockedOut && !out[s]) {
                out[s] = true;
                knockouts.push_back(engine::Time::GameTime() - startedAt);
            }
    });
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(knockouts.size(), 3u);
    const double frame = 0.021;
    EXPECT_NEAR(knockouts[0], 30.0, frame * 2);
    EXPECT_NEAR(knockouts[1], 60.0, frame * 2);
    EXPECT_NEAR(knockouts[2], 90.0, frame * 2);
    // The one left is the winner; a surviving player wins at the third knock-out.
    EXPECT_FALSE(result.order.front().knockedOut);
    if (result.playerState == "Complete") {
        EXPECT_EQ(result.playerPosition, 1);
    }
}

TEST_F(RaceModes, CheckpointRaceWhoseTimeRunsOutShowsTimedOut) {
    game::StageInfo stage;
    stage.id = "test_checkpoints";
    stage.sceneName = "Airfield";
    stage.mode = game::StageInfo::Modes::Checkpoints;
    stage.checkPointTimes = {0.5f, 0.5f, 0.5f, 0.5f};  // far too little to reach the next gate
    RaceRunSettings s = Race("Airfield", "Checkpoints", 3, 2);
    s.stage = &stage;
    LoadTranslations(game::SentencesReader::DEFAULT_LANGUAGE);
    const auto result = RaceRunner::Run(s);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.playerState, "KnockedOut");
    ASSERT_NE(game::RaceUI::instance, nullptr);
    EXPECT_EQ(game::RaceUI::instance->failTitle, "TIMED OUT");
    EXPECT_EQ(game::RaceUI::instance->failText, "You ran out of time.");
    EXPECT_EQ(game::RaceUI::instance->panel, game::RaceUI::Panel::Fail);
    EXPECT_EQ(RaceManager::instance->_raceState, game::RaceState::KnockedOut);
}

// The gates add about a lap's pace of the starter car, so its computer driver gets round while the
// slowest of the field runs out of time: a checkpoint race can be lost by driving slowly.
TEST_F(RaceModes, CheckpointGatesKeepThePaceOfTheStarterCarAndTimeOutTheSlowest) {
    RaceRunSettings s = Race("Canyon", "Checkpoints", 7, 3);
    s.seed = 1;
    const auto result = RaceRunner::Run(s);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.playerState, "Complete");
    int timedOut = 0;
    for (const auto& r : result.order) timedOut += r.knockedOut ? 1 : 0;
    EXPECT_GE(timedOut, 1);
}

TEST_F(RaceModes, SpeedTrapRaceRanksBySpeedRecord) {
    const auto result = RaceRunner::Run(Race("Airfield", "SpeedTrap", 5, 1));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.order.size(), 6u);
    for (const auto& r : result.order) EXPECT_GT(r.speedRecord, 0.0f) << r.name;
    for (std::size_t i = 1; i < result.order.size(); ++i)
        EXPECT_GE(result.order[i - 1].speedRecord, result.order[i].speedRecord) << result.order[i].name;
}

TEST_F(RaceModes, MirroredTrackRacesTheOtherWayRound) {
    engine::Vector3 normalDirection, mirrorDirection;
    auto firstLeg = [](engine::Vector3& out) {
        return [&out] {
            RaceManager* race = RaceManager::instance;
            if (race == nullptr || race->pathContainer == nullptr ||
                race->pathContainer->Children().size() < 2)
                return;
            const auto& nodes = race->pathContainer->Children();
            out = nodes[1]->GetTransform().Position() - nodes[0]->GetTransform().Position();
        };
    };
    const auto normal = RaceRunner::Run(Race("Forest", "Circuit", 3, 1), firstLeg(normalDirection));
    ASSERT_TRUE(normal.ok) << normal.error;
    ResetStatics();
    RegisterScenes();
    const auto mirror = RaceRunner::Run(Race("Forest Mirror", "Circuit", 3, 1), firstLeg(mirrorDirection));
    ASSERT_TRUE(mirror.ok) << mirror.error;
    EXPECT_EQ(mirror.playerState, "Complete");
    EXPECT_LT(engine::Vector3::Dot(normalDirection.Normalized(), mirrorDirection.Normalized()), -0.9f);
}

TEST_F(RaceModes, SameSeedGivesTheSameRaceTwice) {
    auto once = [this] {
        ResetStatics();
        RegisterScenes();
        return RaceRunner::Run(Race("Harbour", "Circuit", 3, 1));
    };
    const auto a = once();
    const auto b = once();
    ASSERT_TRUE(a.ok) << a.error;
    ASSERT_TRUE(b.ok) << b.error;
    ASSERT_EQ(a.order.size(), b.order.size());
    EXPECT_EQ(a.frames, b.frames);
    for (std::size_t i = 0; i < a.order.size(); ++i)
        EXPECT_EQ(RaceRunner::Describe(a.order[i]), RaceRunner::Describe(b.order[i]));
}

}  // namespace

namespace {

class RaceLimits : public RaceModes {};

// A race that cannot end still ends: within its time limit, naming the cars still on the road.
TEST_F(RaceLimits, ARaceThatCannotEndStopsAtItsLimitNamingTheCars) {
    RaceRunSettings s;
    s.track = "Harbour";
    s.opponents = 1;
    s.laps = 1;
    s.timeLimitSeconds = 8.0f;  // the countdown alone takes most of it
    const auto result = RaceRunner::Run(s);
    EXPECT_FALSE(result.ok);
    EXPECT_LE(result.simulatedSeconds, 8.1f);
    EXPECT_NE(result.error.find("did not end within 8 s"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("in Rookie"), std::string::npos) << result.error;
}

TEST_F(RaceLimits, ACarTemplateThatCannotRaceIsRefusedBeforeTheRace) {
    // A folder of its own: other checkouts' suites run this case too.
    const test_support::TempFolder folder;
    const std::string root = folder.File("resources");
    std::filesystem::copy(engine::Resources::Root(), root, std::filesystem::copy_options::recursive);
    auto car = *engine::Resources::LoadJson("PlayerVehicles/Rookie");
    for (auto& component : car["components"])
        if (component["type"] == "RigidBody") component["mass"] = -1;
    std::ofstream(root + "/PlayerVehicles/Broken.json") << car.dump();
    const std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    RaceRunSettings s;
    s.playerCar = "Broken";
    const auto result = RaceRunner::Run(s);
    engine::Resources::SetRoot(previous);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("PlayerVehicles/Broken.json cannot race: RigidBody.mass is -1"),
              std::string::npos)
        << result.error;
    EXPECT_EQ(result.frames, 0);
}

}  // namespace

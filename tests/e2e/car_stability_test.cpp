// Full 8-car races, headless with fixed seeds, watched frame by frame for what players saw go wrong in
// pile-ups: cars rolled onto their side or roof, cars thrown into the air (and over the walls), cars
// sunk through the ground, and cars left crawling round the rest of the race.
//
// The sweep races every track and its mirror with the fastest car and with the starter car as the
// player's (the computer cars' pace follows the player's car, so the fastest makes the densest packs).
// The test command runs seed 1 (16 races); the whole sweep, seeds 1 to 10 (160 races, about 160 s of
// CPU), runs by hand with
//   RACER_FULL_SWEEP=1 build/tests/e2e_tests --gtest_filter='Sweep/CarStability.*'
// or spread over ten cores (one shard each) with
//   for i in $(seq 0 9); do RACER_FULL_SWEEP=1 GTEST_TOTAL_SHARDS=10 GTEST_SHARD_INDEX=$i
//     build/tests/e2e_tests --gtest_filter='Sweep/CarStability.*' > shard$i.txt & done; wait
//   grep -h -E 'FAILED  \].*GetParam|crawled|rolled|thrown|sank' shard*.txt

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/statistics.h"
#include "race/race_fixture.h"

namespace {

using game::RaceRunSettings;
using game::Statistics;

constexpr float FRAME_SECONDS = 0.02f;
// Longer than this tipped past 60 degrees (on its side or roof) is a roll-over, not a wobble.
constexpr float MAX_SECONDS_ROLLED = 0.5f;
constexpr float ROLLED_UP_Y = 0.5f;
// The tracks are flat and their walls at most 1.4 m high: a car this high was thrown.
constexpr float MAX_HEIGHT = 2.5f;
// This far below the road the car has gone through the ground.
constexpr float MIN_HEIGHT = -1.0f;
// After the start, a racer's mean speed over any stretch of this length stays above the crawl speed.
constexpr float START_SECONDS = 10.0f;
constexpr int WINDOW_FRAMES = 500;  // 10 s, about half a lap on the shortest track
constexpr float CRAWL_SPEED = 12.0f;  // m/s; the computer drivers lap at 35 to 50
// A respawn puts a car back at rest, so the stretch it restarts from is not a crawl: the speed window
// starts again after it. A car the track keeps putting back is caught by the respawn count instead.
constexpr float RESPAWN_JUMP = 4.0f;  // metres in one step; the fastest car covers under 2
constexpr int MAX_RESPAWNS = 3;

struct RacerWatch {
    std::string name;
    float rolled = 0.0f;
    float worstRolled = 0.0f;
    float maxHeight = -1e9f;
    float minHeight = 1e9f;
    std::deque<float> speeds;
    float windowSum = 0.0f;
    float slowestWindow = 1e9f;
    float slowestAt = 0.0f;
    engine::Vector3 lastPosition;
    bool seen = false;
    int respawns = 0;
};

struct StabilityRace {
    const char* track;
    const char* type;
    int laps;
    unsigned seed;
    // The computer cars' pace is spread around the player's car: a fast one makes a fast, dense pack.
    const char* playerCar;
};

void PrintTo(const StabilityRace& r, std::ostream* os) {
    *os << r.track << " " << r.type << " seed " << r.seed << " " << r.playerCar;
}

class CarStability : public racetest::RaceWorld, public ::testing::WithParamInterface<StabilityRace> {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }
};

TEST_P(CarStability, EveryCarStaysOnItsWheelsOnTheGroundAndAtRacingSpeed) {
    const StabilityRace& race = GetParam();
    RaceRunSettings settings;
    settings.track = race.track;
    settings.raceType = race.type;
    settings.laps = race.laps;
    settings.opponents = 7;
    settings.seed = race.seed;
    settings.playerCar = race.playerCar;
    settings.frameSeconds = FRAME_SECONDS;

    std::map<const Statistics*, RacerWatch> watches;
    float raceTime = 0.0f;
    std::vector<Statistics*> racers;
    const game::RaceRunResult result = game::RaceRunner::Run(settings, [&] {
        const game::RaceManager* manager = game::RaceManager::instance;
        if (manager == nullptr || !manager->raceStarted) return;
        raceTime += FRAME_SECONDS;
        racers.clear();
        engine::SceneManager::Active().FindComponents<Statistics>(racers, true);
        for (const Statistics* s : racers) {
            // Finished and knocked-out cars leave the race; only the racing ones are judged.
            if (s->finishedRace || s->knockedOut) continue;
            const auto* body = s->Object().GetComponent<engine::RigidBody>();
            if (body == nullptr) continue;
            RacerWatch& w = watches[s];
            w.name = s->racerDetails.racerName + " (" + s->racerDetails.vehicleName + ")";
            const engine::Transform& t = s->GetTransform();
            w.rolled = t.Up().y < ROLLED_UP_Y ? w.rolled + FRAME_SECONDS : 0.0f;
            w.worstRolled = std::max(w.worstRolled, w.rolled);
            w.maxHeight = std::max(w.maxHeight, t.Position().y);
            w.minHeight = std::min(w.minHeight, t.Position().y);
            const bool respawned = w.seen && (t.Position() - w.lastPosition).Magnitude() > RESPAWN_JUMP;
            w.lastPosition = t.Position();
            w.seen = true;
            if (respawned) {
                ++w.respawns;
                w.speeds.clear();
                w.windowSum = 0.0f;
            }
            if (raceTime < START_SECONDS) continue;
            const float speed = body->Velocity().Magnitude();
            w.speeds.push_back(speed);
            w.windowSum += speed;
            if (static_cast<int>(w.speeds.size()) > WINDOW_FRAMES) {
                w.windowSum -= w.speeds.front();
                w.speeds.pop_front();
            }
            if (static_cast<int>(w.speeds.size()) == WINDOW_FRAMES &&
                w.windowSum / WINDOW_FRAMES < w.slowestWindow) {
                w.slowestWindow = w.windowSum / WINDOW_FRAMES;
                w.slowestAt = raceTime;
            }
        }
    });
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(watches.size(), 8u);
    for (const auto& [stats, w] : watches) {
        EXPECT_LE(w.worstRolled, MAX_SECONDS_ROLLED) << w.name << " rolled over";
        EXPECT_LT(w.maxHeight, MAX_HEIGHT) << w.name << " was thrown into the air";
        EXPECT_GT(w.minHeight, MIN_HEIGHT) << w.name << " sank through the ground";
        EXPECT_LE(w.respawns, MAX_RESPAWNS) << w.name << " was put back on the track again and again";
        if (w.slowestWindow < 1e9f) {
            EXPECT_GT(w.slowestWindow, CRAWL_SPEED)
                << w.name << " crawled in the 10 s up to " << w.slowestAt << " s of racing";
        }
    }
}

// The lap knock-out on Forest is the race where cars were seen crawling behind the wall after a
// pile-up; the circuit races are what a new player meets first, the starter car on every track.
INSTANTIATE_TEST_SUITE_P(PileUps, CarStability,
                         ::testing::Values(StabilityRace{"Forest", "LapKnockout", 7, 5, "Rookie"},
                                           StabilityRace{"Forest", "LapKnockout", 7, 5, "Hyper"},
                                           StabilityRace{"Harbour", "Circuit", 3, 1, "Rookie"},
                                           StabilityRace{"Harbour", "Circuit", 3, 2, "Rookie"},
                                           StabilityRace{"Canyon", "Circuit", 3, 1, "Rookie"},
                                           StabilityRace{"Canyon", "Circuit", 3, 2, "Rookie"},
                                           StabilityRace{"Forest", "Circuit", 3, 1, "Rookie"},
                                           StabilityRace{"Forest", "Circuit", 3, 2, "Rookie"},
                                           StabilityRace{"Airfield", "Circuit", 3, 1, "Rookie"},
                                           StabilityRace{"Airfield", "Circuit", 3, 2, "Rookie"}));

std::vector<StabilityRace> SweepRaces() {
    static const char* const tracks[] = {"Harbour", "Harbour Mirror", "Canyon", "Canyon Mirror",
                                         "Forest",  "Forest Mirror",  "Airfield", "Airfield Mirror"};
    // The fastest car of the garage, and the one every player starts with.
    static const char* const cars[] = {"Hyper", "Rookie"};
    const unsigned lastSeed = std::getenv("RACER_FULL_SWEEP") != nullptr ? 10u : 1u;
    std::vector<StabilityRace> races;
    for (const char* car : cars)
        for (const char* track : tracks)
            for (unsigned seed = 1; seed <= lastSeed; ++seed)
                races.push_back({track, "Circuit", 3, seed, car});
    return races;
}

std::string SweepName(const ::testing::TestParamInfo<StabilityRace>& info) {
    std::string name = std::string(info.param.playerCar) + "_" + info.param.track + "_" +
                       std::to_string(info.param.seed);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sweep, CarStability, ::testing::ValuesIn(SweepRaces()), SweepName);

}  // namespace

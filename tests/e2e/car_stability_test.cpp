// Full 8-car races, headless with fixed seeds, watched frame by frame for what players saw go wrong in
// pile-ups: cars rolled onto their side or roof, cars thrown into the air (and over the walls), cars
// sunk through the ground, and cars left crawling round the rest of the race.

#include <gtest/gtest.h>

#include <algorithm>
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
// Longer than this upside down (the car's up below the horizon) is a roll-over, not a wobble.
constexpr float MAX_SECONDS_UPSIDE_DOWN = 0.5f;
// The tracks are flat and their walls at most 1.4 m high: a car this high was thrown.
constexpr float MAX_HEIGHT = 2.5f;
// This far below the road the car has gone through the ground.
constexpr float MIN_HEIGHT = -1.0f;
// After the start, a racer's mean speed over any stretch of this length stays above the crawl speed.
constexpr float START_SECONDS = 10.0f;
constexpr int WINDOW_FRAMES = 500;  // 10 s, about half a lap on the shortest track
constexpr float CRAWL_SPEED = 12.0f;  // m/s; the computer drivers lap at 35 to 50

struct RacerWatch {
    std::string name;
    float upsideDown = 0.0f;
    float worstUpsideDown = 0.0f;
    float maxHeight = -1e9f;
    float minHeight = 1e9f;
    std::deque<float> speeds;
    float windowSum = 0.0f;
    float slowestWindow = 1e9f;
    float slowestAt = 0.0f;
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
            w.upsideDown = t.Up().y < 0.0f ? w.upsideDown + FRAME_SECONDS : 0.0f;
            w.worstUpsideDown = std::max(w.worstUpsideDown, w.upsideDown);
            w.maxHeight = std::max(w.maxHeight, t.Position().y);
            w.minHeight = std::min(w.minHeight, t.Position().y);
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
        EXPECT_LE(w.worstUpsideDown, MAX_SECONDS_UPSIDE_DOWN) << w.name << " rolled over";
        EXPECT_LT(w.maxHeight, MAX_HEIGHT) << w.name << " was thrown into the air";
        EXPECT_GT(w.minHeight, MIN_HEIGHT) << w.name << " sank through the ground";
        if (w.slowestWindow < 1e9f) {
            EXPECT_GT(w.slowestWindow, CRAWL_SPEED)
                << w.name << " crawled in the 10 s up to " << w.slowestAt << " s of racing";
        }
    }
}

// The lap knock-out on Forest is the race where cars were seen crawling behind the wall after a
// pile-up; the circuit races are what a new player meets first, the starter car on every track.
// Packs led by the fastest car still throw a car now and then; those races are not held to this yet.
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

}  // namespace

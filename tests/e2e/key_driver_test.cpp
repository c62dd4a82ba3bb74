// Whole races driven as a person at the keyboard would (or with the hands off): what the driving
// assist does on its own through the first bend of every track, what a missed brake zone costs, and
// that a keyboard player can win the first stages of the season.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/input.h"
#include "engine/prefs.h"
#include <nlohmann/json.hpp>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/progression/stage_info.h"
#include "game/race/progress_tracker.h"
#include "game/race/qte_gui_buttons.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/waypoint_circuit.h"
#include "game/ui/player_level_setter.h"
#include "game/vehicle/arcade_car.h"
#include "race/race_fixture.h"

namespace {

using game::RaceManager;
using game::RaceRunner;
using game::RaceRunSettings;

// A bend is where the road has turned this far from its heading at the start line (degrees); the car
// has come through it once it is this far past that point (metres).
constexpr float BEND_DEGREES = 30.0f;
constexpr float PAST_THE_BEND_METRES = 40.0f;

class KeyDriverRaces : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }
};

// Metres from the start to where the road has first turned BEND_DEGREES away from its first heading.
float FirstBend(const game::WaypointCircuit& circuit) {
    const engine::Vector3 start = circuit.GetRoutePoint(0.0f).direction;
    for (float d = 0.0f; d < circuit.Length; d += 1.0f) {
        const engine::Vector3 here = circuit.GetRoutePoint(d).direction;
        const float cosine = engine::Vector3::Dot(start, here);
        if (cosine < std::cos(BEND_DEGREES * 0.0174533f)) return d;
    }
    return circuit.Length;
}

game::ArcadeCar* PlayerCar() {
    RaceManager* race = RaceManager::instance;
    return race != nullptr && race->playerClone != nullptr ? race->playerClone->GetComponent<game::ArcadeCar>()
                                                            : nullptr;
}

// Nobody at the keys: the assist at its default amount steers the car through the first bend on the
// road, never off it and never put back, on every track both ways round.
TEST_F(KeyDriverRaces, HandsOffTheDefaultAssistKeepsTheCarOnTheRoadThroughTheFirstBend) {
    for (const char* track : {"Harbour", "Canyon", "Forest", "Airfield", "Harbour Mirror", "Canyon Mirror",
                              "Forest Mirror", "Airfield Mirror"}) {
        ResetStatics();
        RegisterScenes();
        RaceRunSettings s;
        s.track = track;
        s.opponents = 0;
        s.laps = 1;
        s.autoplay = false;
        float bendAt = -1.0f, progress = 0.0f;
        int offRoadSteps = 0, respawns = 0;
        s.stopRequested = [&] { return bendAt > 0.0f && progress > bendAt + PAST_THE_BEND_METRES; };
        const auto result = RaceRunner::Run(s, [&] {
            game::ArcadeCar* car = PlayerCar();
            if (car == nullptr || !RaceManager::instance->raceStarted) return;
            const auto* tracker = car->GetComponent<game::ProgressTracker>();
            if (tracker == nullptr || tracker->circuit == nullptr) return;
            if (bendAt < 0.0f) bendAt = FirstBend(*tracker->circuit);
            // A put-back car jumps forward on the lap; the progress is where the road found it.
            if (tracker->progressDistance + 30.0f < progress) ++respawns;
            progress = tracker->progressDistance;
            offRoadSteps += car->penalty ? 1 : 0;
        });
        EXPECT_TRUE(result.stopped) << track << ": the car never got past the first bend: " << result.error;
        EXPECT_EQ(offRoadSteps, 0) << track << ": off the road before " << bendAt + PAST_THE_BEND_METRES
                                   << " m";
        EXPECT_EQ(respawns, 0) << track;
        EXPECT_EQ(engine::Input::GetAxis(engine::Input::HORIZONTAL), 0.0f) << "nobody touched the keys";
    }
}

// Every brake prompt of the race left unanswered: the car is never left crawling on the road. Alone
// on the track, so that nothing but the prompt can slow it.
TEST_F(KeyDriverRaces, MissedBrakeZonesNeverLeaveTheCarBelowWalkingPace) {
    for (const char* track : {"Harbour", "Canyon"}) {
        ResetStatics();
        RegisterScenes();
        RaceRunSettings s;
        s.track = track;
        s.opponents = 0;
        s.laps = 2;
        s.autoplay = false;
        s.keyDriver = true;
        s.missBrakeZones = true;
        int missed = 0, crawlingSteps = 0;
        double sinceGo = 0.0;
        bool wasOpen = false;
        const auto result = RaceRunner::Run(s, [&] {
            game::ArcadeCar* car = PlayerCar();
            if (car == nullptr || !RaceManager::instance->raceStarted || !car->controllable) return;
            sinceGo += 0.02;
            const auto* prompt = engine::SceneManager::Active().FindComponent<game::QtEGuiButtons>(true);
            const bool open = prompt != nullptr && prompt->brakeZoneEnabled;
            if (wasOpen && !open && prompt->lastShare <= game::QtEGuiButtons::MISSED_SHARE) ++missed;
            wasOpen = open;
            // Off the line the car needs a few seconds to pass walking pace.
            if (sinceGo > 4.0 && std::fabs(car->speed) < game::QtEGuiButtons::WALKING_PACE) ++crawlingSteps;
        });
        ASSERT_TRUE(result.ok) << track << ": " << result.error;
        EXPECT_EQ(result.playerState, "Complete") << track;
        EXPECT_GE(missed, 2) << track << ": the brake zones were not all missed";
        EXPECT_EQ(crawlingSteps, 0) << track;
    }
}

// What a keyboard player gets from the prompt is ordered: answering every prompt in time beats missing
// every one, and a miss costs seconds, not the race.
TEST_F(KeyDriverRaces, AnsweringTheBrakePromptBeatsMissingItByBoundedSeconds) {
    auto race = [this](bool miss) {
        ResetStatics();
        RegisterScenes();
        RaceRunSettings s;
        s.track = "Harbour";
        s.opponents = 0;
        s.laps = 2;
        s.autoplay = false;
        s.keyDriver = true;
        s.missBrakeZones = miss;
        return RaceRunner::Run(s);
    };
    const auto pressed = race(false);
    const auto missed = race(true);
    ASSERT_TRUE(pressed.ok) << pressed.error;
    ASSERT_TRUE(missed.ok) << missed.error;
    EXPECT_LT(pressed.playerTime, missed.playerTime);
    // Four zones in two laps of the Harbour.
    EXPECT_LT(missed.playerTime - pressed.playerTime, 4 * 5.0f);
}

// A keyboard player, a quarter second late on the keys, against a season stage's field as its launch
// sets it up for a new player: the starter car wins the first stage, the Hatch (the first car the
// season's coins buy) finishes on the podium of each of the first four, on every seed.
struct StageGoal {
    const char* stage;
    const char* car;
    int worstPosition;
};

std::ostream& operator<<(std::ostream& out, const StageGoal& goal) {
    return out << goal.stage << " " << goal.car << " top " << goal.worstPosition;
}

class KeyboardPlayerStages : public KeyDriverRaces, public ::testing::WithParamInterface<StageGoal> {};

TEST_P(KeyboardPlayerStages, FinishesWhereAPlayerShouldOnEverySeed) {
    const StageGoal goal = GetParam();
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        ResetStatics();
        RegisterScenes();
        const auto asset = engine::Resources::LoadJson(std::string("Stages/") + goal.stage);
        ASSERT_TRUE(asset.has_value()) << goal;
        const auto stage = game::StageInfo::FromJson(*asset, goal.stage);
        ASSERT_NE(stage, nullptr) << goal;
        engine::Prefs::SetString(game::PlayerLevelSetter::DIFFICULTY_KEY,
                                 std::string(game::PlayerLevelSetter::DifficultyForLevel(1)));
        RaceRunSettings s;
        s.track = stage->sceneName;
        s.raceType = game::StageInfo::ModeName(stage->mode);
        s.opponents = stage->opponents;
        s.laps = stage->laps;
        s.stage = stage.get();
        s.playerCar = goal.car;
        s.autoplay = false;
        s.keyDriver = true;
        s.seed = seed;
        const auto result = RaceRunner::Run(s);
        ASSERT_TRUE(result.ok) << goal << " seed " << seed << ": " << result.error;
        EXPECT_EQ(result.playerState, "Complete") << goal << " seed " << seed;
        EXPECT_LE(result.playerPosition, goal.worstPosition) << goal << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(FirstStages, KeyboardPlayerStages,
                         ::testing::Values(StageGoal{"Stage01", "Rookie", 1}, StageGoal{"Stage01", "Hatch", 3},
                                           StageGoal{"Stage02", "Hatch", 3}, StageGoal{"Stage03", "Hatch", 3},
                                           StageGoal{"Stage04", "Hatch", 3}),
                         [](const ::testing::TestParamInfo<StageGoal>& info) {
                             return std::string(info.param.stage) + info.param.car;
                         });

}  // namespace

// The racers' drivers: what the grid's cars are fitted with, the hand-over to the computer, the finish
// without one, and the markers aimed at their cars.

#include "game/ui/racer_fitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs.h"
#include "engine/render/draw_target.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/race/race_manager.h"
#include "game/race/shadow_target_setter.h"
#include "game/race/statistics.h"
#include "game/drivers/aux_auto_acceleration.h"
#include "game/drivers/opponent_control.h"
#include "game/drivers/player_control.h"
#include "game/ui/race_screen_components.h"
#include "game/ui/racer_name_tag.h"
#include "game/ui/racer_pointer.h"
#include "game/vehicle/collision_penalty.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::OpponentControl;
using game::PlayerControl;
using game::RaceManager;
using racetest::MiniRace;

// A car of nothing but its model, the child "Body".
std::shared_ptr<const nlohmann::json> BareCar(const std::string& name) {
    // An initializer list whose elements are all pairs starting with a string becomes a JSON
    // object, so the innermost braces make the child {"name": "Body"} and json::array keeps it as
    // the one element of a list.
    return std::make_shared<const nlohmann::json>(
        nlohmann::json{{"name", name}, {"children", nlohmann::json::array({{{"name", "Body"}}})}});
}

// A template with one component, given by its type name as a string. The name has to be a
// registered one, which is why LoadGrid registers the race screen components before it loads.
std::shared_ptr<const nlohmann::json> Marker(const std::string& name, const std::string& component) {
    return std::make_shared<const nlohmann::json>(
        nlohmann::json{{"name", name}, {"components", nlohmann::json::array({{{"type", component}}})}});
}

class RacerFitterTest : public racetest::RaceWorld {
protected:
    // Replaced by a fresh MiniRace in the tests that run the grid several times, so pointers taken
    // from one pass must not be carried into the next.
    MiniRace mini;

    // Three cars on a grid of three; the player starts last.
    void LoadGrid(bool continueAfterFinish = true) {
        game::RegisterRaceScreenComponents();
        // The race is set up inside the callback because the tests look at the spawned cars
        // straight after LoadGrid, with no frame in between: whatever decides the spawning has to
        // be in place before Load returns.
        mini.Load(game::RaceType::Circuit, 3, [continueAfterFinish](RaceManager& race) {
            engine::Scene& scene = race.GetScene();
            engine::SceneObject& grid = scene.CreateObject("SpawnPoints");
            // Spawn points stand 8 apart along z: 0, -8 and -16.
            for (int i = 0; i < 3; ++i)
                scene.CreateObject("Spawn" + std::to_string(i), &grid).GetTransform().localPosition = {
                    0.0f, 0.0f, -8.0f * i};
            race.spawnpointContainer = &grid;
            race.playerCar = BareCar("PlayerCar");
            race.opponentCars = {BareCar("A"), BareCar("B")};
            // One player and two opponents, the same number as the spawn points above.
            race.totalRacers = 3;
            race.continueAfterFinish = continueAfterFinish;
            // Only the player's pointer and the name tag get templates. The marker test counts on
            // this: one pointer, two tags.
            race.playerPointer = Marker("PlayerPointer", "RacerPointer");
            race.racerName = Marker("RacerName", "RacerNameTag");
            // As the track scenes have it: asleep until there is a car to aim at.
            engine::SceneObject& projector = scene.CreateObject("ShadowProjector");
            // Switched off before its components are added, so that finding it active later proves
            // that the fitting woke it.
            projector.SetActive(false);
            projector.AddComponent<engine::DrawTarget>();
            projector.AddComponent<game::ShadowTargetSetter>();
        });
    }
    std::vector<game::Statistics*> Racers() const {
        std::vector<game::Statistics*> racers;
        mini.race->GetScene().FindComponents<game::Statistics>(racers, true);
        return racers;
    }
};

// A missing component counts as not enabled, so a false result holds both for a driver that was
// switched off and for one that was never fitted.
template <class T>
bool Enabled(const engine::SceneObject& car) {
    const T* component = car.GetComponent<T>();
    return component != nullptr && component->Enabled();
}

TEST_F(RacerFitterTest, SpawnedCarsGetThePlayersControlsOrTheComputerDriver) {
    LoadGrid();
    const auto racers = Racers();
    // Stops here on a wrong count, since the loop below would pass without checking anything on an
    // empty list.
    ASSERT_EQ(racers.size(), 3u);
    for (const game::Statistics* racer : racers) {
        const engine::SceneObject& car = racer->Object();
        // The tag decides what is expected. Comparing presence with it checks both sides at once:
        // the player's car must have the part, and a computer car must lack it, or the reverse for
        // OpponentControl.
        const bool player = car.CompareTag("Player");
        SCOPED_TRACE(car.name);
        EXPECT_EQ(car.GetComponent<PlayerControl>() != nullptr, player);
        EXPECT_EQ(car.GetComponent<game::AuxAutoAcceleration>() != nullptr, player);
        EXPECT_EQ(car.GetComponent<OpponentControl>() != nullptr, !player);
        EXPECT_EQ(car.GetComponent<game::CollisionPenalty>() != nullptr, player) << "the ghost penalty";
    }
}

// A plain global, because the handler below is a free function with no state of its own. The test
// zeroes it on each pass.
int vehicleSpawned = 0;
void CountVehicleSpawned() { ++vehicleSpawned; }

TEST_F(RacerFitterTest, ThePlayersCarTakesItsAutomaticThrottleFromThePreferenceAndIsAnnouncedOnce) {
    for (const char* preference : {"True", "False", ""}) {
        SCOPED_TRACE(preference);
        // Statics are reset before the new race is made. The handler is added again on each pass,
        // and one left over from the pass before could push the count above 1.
        ResetStatics();
        mini = MiniRace{};
        engine::Prefs::SetString("AutoAcceleration", preference);
        vehicleSpawned = 0;
        // Added before the grid loads, so that an announcement made during the spawning is counted
        // too.
        game::AuxAutoAcceleration::VehicleSpawned.Add(&CountVehicleSpawned);
        LoadGrid();
        // Several frames rather than one, so that an announcement repeated each frame would show
        // up as a count above 1.
        MiniRace::Frames(3);
        const auto* control = mini.race->playerClone->GetComponent<PlayerControl>();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->autoAcceleration, std::string(preference) == "True");
        EXPECT_EQ(vehicleSpawned, 1);
    }
}

TEST_F(RacerFitterTest, TheShadowProjectorWakesAimedAtThePlayersCar) {
    LoadGrid();
    const auto* projector = mini.race->GetScene().FindComponent<engine::DrawTarget>(true);
    ASSERT_NE(projector, nullptr);
    EXPECT_TRUE(projector->Object().ActiveSelf());
    // The target is the model child of the player's car, not the car's root object.
    EXPECT_EQ(projector->target, mini.race->playerClone->Find("Body"));
}

TEST_F(RacerFitterTest, TheFinishHandsThePlayersCarToTheComputerOrTakesEveryDriverAway) {
    for (const bool continueAfterFinish : {true, false}) {
        SCOPED_TRACE(continueAfterFinish ? "keeps driving" : "stops");
        ResetStatics();
        mini = MiniRace{};
        LoadGrid(continueAfterFinish);
        engine::SceneObject& car = *mini.race->playerClone;
        // Checked before the finish, because a car that never had working controls would pass the
        // check after it.
        ASSERT_TRUE(Enabled<PlayerControl>(car));
        // No frame runs after this call, so the hand-over has to be complete when FinishRace
        // returns.
        car.GetComponent<game::Statistics>()->FinishRace();
        EXPECT_FALSE(Enabled<PlayerControl>(car));
        // With continueAfterFinish the computer takes the wheel. Without it neither driver is
        // enabled, and the car still counts as finished.
        EXPECT_EQ(Enabled<OpponentControl>(car), continueAfterFinish);
        EXPECT_TRUE(car.GetComponent<game::Statistics>()->finishedRace);
    }
}

TEST_F(RacerFitterTest, MarkersFollowTheirCarsAndNameTagsShowTheRacersName) {
    LoadGrid();
    std::vector<game::RacerPointer*> pointers;
    std::vector<game::RacerNameTag*> tags;
    mini.race->GetScene().FindComponents<game::RacerPointer>(pointers, true);
    mini.race->GetScene().FindComponents<game::RacerNameTag>(tags, true);
    ASSERT_EQ(pointers.size(), 1u);  // over the player's car only: no opponent pointer template
    EXPECT_EQ(pointers.front()->target, mini.race->playerClone);
    ASSERT_EQ(tags.size(), 2u);  // over each computer car
    for (const game::RacerNameTag* tag : tags) {
        // An assert, since the target is dereferenced two lines down.
        ASSERT_NE(tag->target, nullptr);
        EXPECT_NE(tag->target, mini.race->playerClone);
        EXPECT_EQ(tag->text, tag->target->GetComponent<game::Statistics>()->racerDetails.racerName);
        // Needed beside the comparison above, which would also hold if both names were empty.
        EXPECT_FALSE(tag->text.empty());
    }
}

}  // namespace

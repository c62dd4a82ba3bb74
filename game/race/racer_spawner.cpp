/*
 * Settles the grid, then builds the cars on it. PrepareGrid writes its results back into the
 * RaceManager: the slots, the clamped counts and the spawn mode. FillGrid indexes the slots by
 * those counts without checking them again, so it may run only after PrepareGrid has returned
 * true. Both kinds of car go through CreateRacer, which completes the components and announces the
 * car.
 */
#include "game/race/racer_spawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/race/pole_position_reward.h"
#include "game/race/progress_tracker.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/racer_car.h"
#include "game/race/statistics.h"
#include "game/race/time_trial.h"
#include "game/race/time_trial_lap.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/car_collisions.h"
#include "game/vehicle/check_surface.h"
#include "game/vehicle/collision_penalty.h"
#include "game/vehicle/reduce_speed_area.h"
#include "game/vehicle/waypoint_seeker.h"

namespace game::RacerSpawner {

using engine::SceneObject;

namespace {

constexpr float SPAWN_HEIGHT = 1.0f;  // metres: grid slots sit this high, the cars drop onto the road
constexpr int MAX_LAPS = 1000;

SceneObject* CreateRacer(engine::Scene& scene, const ObjectTemplate& description, SceneObject& slot,
                         bool player) {
    // Open until the function returns, so the tag, the added components and the spawn event all
    // fall inside one batch.
    engine::Scene::Batch batch(scene);
    const engine::Transform& at = slot.GetTransform();
    SceneObject& car = engine::Templates::Instantiate(scene, *description, at.Position(), at.Rotation());
    // Statistics::IsPlayer and the naming of racers tell the player's car by this tag, so it is
    // set before any component is added or the event is raised.
    if (player) car.tag = "Player";
    // The race's own per-racer components; a template may carry its own, with its settings.
    if (car.GetComponent<Statistics>() == nullptr) car.AddComponent<Statistics>();
    if (car.GetComponent<ProgressTracker>() == nullptr) car.AddComponent<ProgressTracker>();
    if (car.GetComponent<CheckSurface>() == nullptr) car.AddComponent<CheckSurface>();
    if (car.GetComponent<CarCollisions>() == nullptr) car.AddComponent<CarCollisions>();
    if (car.GetComponent<WaypointSeeker>() == nullptr) car.AddComponent<WaypointSeeker>();
    if (car.GetComponent<ReduceSpeedArea>() == nullptr) car.AddComponent<ReduceSpeedArea>();
    if (player && car.GetComponent<CollisionPenalty>() == nullptr) car.AddComponent<CollisionPenalty>();
    if (player && TimeTrial::active) car.AddComponent<TimeTrialLap>();
    if (!player) RacerCar::SetControllable(car, false);
    // Raised once the components are on the car, so listeners can look them up; vehicleName may
    // still be empty at this point.
    RaceEvents::CallRacerSpawned(car, player);
    if (auto* stats = car.GetComponent<Statistics>(); stats->racerDetails.vehicleName.empty())
        stats->racerDetails.vehicleName = engine::Templates::ReadString(*description, "name", car.name);
    return &car;
}

}  // namespace

bool PrepareGrid(RaceManager& race) {
    race.spawnpoints.clear();
    if (race.spawnpointContainer != nullptr) race.spawnpointContainer->CollectDescendants(race.spawnpoints);
    for (SceneObject* slot : race.spawnpoints) {
        engine::Vector3 p = slot->GetTransform().Position();
        // Changes the slot objects themselves; only the height moves, x and z stay as placed in
        // the scene.
        p.y = SPAWN_HEIGHT;
        slot->GetTransform().SetPosition(p);
    }
    const int slots = static_cast<int>(race.spawnpoints.size());
    // With 8 slots, a request for 12 racers gives 8 and a request for 0 gives 1. The upper limit
    // is tested first because the slot count may be 0, which would be an invalid range for
    // std::clamp.
    race.totalRacers = race.totalRacers > slots ? slots : std::max(1, race.totalRacers);
    race.playerStartRank =
        race.playerStartRank > race.totalRacers ? race.totalRacers : std::max(1, race.playerStartRank);
    race.totalLaps = std::clamp(race.totalLaps, 1, MAX_LAPS);
    if (slots == 0) {
        engine::Log::Error("The race has no spawn points; no racer can be placed");
        return false;
    }
    // Randomized draws no number: the player starts first with the pole reward and last without
    // it. This follows the clamping of totalRacers, so the last place is a slot that exists.
    if (race._playerSpawnPosition == PlayerSpawnPosition::Randomized)
        race.playerStartRank = PolePositionReward::poleReward ? 1 : race.totalRacers;
    // Six racers need five opponent templates; with only three, duplicates are switched on and the
    // order is dropped, since taking each template once would leave two slots empty.
    if (static_cast<int>(race.opponentCars.size()) < race.totalRacers - 1) {
        race.allowDuplicateRacers = true;
        race._aiSpawnType = AISpawnType::Randomized;
    }
    return true;
}

void FillGrid(RaceManager& race) {
    // A copy, because templates are erased as they are used and the race's own list must stay
    // whole.
    std::vector<ObjectTemplate> pool = race.opponentCars;
    race.aiCars.clear();
    for (int i = 0; i < race.totalRacers; ++i) {
        SceneObject& slot = *race.spawnpoints[static_cast<std::size_t>(i)];
        // Ranks count from 1 and slots from 0: start rank 3 is slot 2.
        if (i != race.playerStartRank - 1) {
            // Without templates the slot stays empty, but the loop goes on so that the player's
            // car is still placed.
            if (pool.empty()) continue;
            ObjectTemplate chosen;
            if (race._aiSpawnType == AISpawnType::Order) {
                chosen = pool.front();
                pool.erase(pool.begin());
            } else {
                const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
                chosen = pool[static_cast<std::size_t>(pick)];
                // When duplicates are allowed the pool never shrinks, so it can fill any number of
                // slots.
                if (!race.allowDuplicateRacers) pool.erase(pool.begin() + pick);
            }
            SceneObject* car = CreateRacer(race.GetScene(), chosen, slot, false);
            // A car without an ArcadeCar still stands on the grid but is not listed, so aiCars can
            // be shorter than the number of computer cars.
            if (auto* arcade = car->GetComponent<ArcadeCar>()) race.aiCars.push_back(arcade);
        } else {
            race.playerClone = CreateRacer(race.GetScene(), race.playerCar, slot, true);
        }
    }
}

}  // namespace game::RacerSpawner

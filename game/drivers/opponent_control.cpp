/*
 * Keeps a racer on its own path following and watches for it getting stuck. Enabling takes the
 * wheel, start caches the components, and each frame then advances two timers. stuckTimer leads
 * first to backing off and later to a respawn, while reverseTimer ends the backing off. Backing
 * off is only a flag here; no force is applied.
 */
#include "game/drivers/opponent_control.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_manager.h"
#include "game/race/racer_car.h"
#include "game/race/statistics.h"
#include "game/vehicle/arcade_car.h"

namespace game {

void OpponentControl::OnEnable() {
    // The car's own path following is the computer driver.
    RacerCar::SetControllable(Object(), false);
    handedOver_ = true;
}

void OpponentControl::OnStart() {
    car_ = RacerCar::Of(Object());
    stats_ = GetComponent<Statistics>();
    body_ = GetComponent<engine::RigidBody>();
}

void OpponentControl::OnDisable() {
    handedOver_ = false;
    reversing = false;
}

bool OpponentControl::ObstacleAhead() const {
    const engine::Transform& body = GetTransform();
    const engine::Ray ray(body.Position() + engine::Vector3{0.0f, 0.5f, 0.0f}, body.Forward());
    engine::RaycastHit hit;
    return engine::Physics::Raycast(GetScene(), ray, hit, OBSTACLE_DISTANCE,
                                    engine::Layers::DefaultRaycastLayers, body_);
}

void OpponentControl::OnFrame() {
    // Something (the end of the race for the player) may have handed the wheel back; the computer keeps it.
    if (handedOver_ && car_ != nullptr) car_->controllable = false;
    RaceManager* race = RaceManager::instance;
    const Statistics* stats = stats_;
    // Leaving here freezes both timers, so waiting on the grid does not count as stuck.
    if (race == nullptr || !race->raceStarted || stats == nullptr || stats->finishedRace || stats->knockedOut)
        return;
    const float dt = engine::Time::DeltaTime();
    const float speed = body_ != nullptr ? body_->Velocity().Magnitude() : 0.0f;

    if (reversing) {
        reverseTimer -= dt;
        if (reverseTimer <= 0.0f) reversing = false;
    }
    if (speed <= STUCK_SPEED) {
        stuckTimer += dt;
    } else {
        stuckTimer = 0.0f;
    }
    // stuckTimer runs on while the car backs off slowly. With the defaults, a blocked car reverses
    // from 2 s to 3.5 s, can start again at once, and respawns at 10 s. The ray is cast last, only
    // for a stuck car.
    if (stuckTimer >= REVERSE_AFTER && !reversing && ObstacleAhead()) {
        reversing = true;
        reverseTimer = REVERSE_SECONDS;
    }
    if (stuckTimer >= respawnTime) {
        // Cleared even without a passed node, so the next attempt waits a full respawnTime.
        stuckTimer = 0.0f;
        if (stats->lastPassedNode != nullptr)
            race->RespawnRacer(Object(), *stats->lastPassedNode, RESPAWN_BLINK_SECONDS);
    }
}

}  // namespace game

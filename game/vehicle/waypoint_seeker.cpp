/*
 * Feeds the driving assist of a car and asks for a respawn when the car stays against a boundary.
 * The stored mode is cached in enabled_ while the component is enabled, and each physics step
 * writes either the assist amount or zero to the car. Contact callbacks add up time in cTime, and
 * reaching the limit hands the car and its current target to the RaceLink hook.
 */
#include "game/vehicle/waypoint_seeker.h"

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collision.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/driving_settings_store.h"
#include "game/vehicle/race_link.h"

namespace game {

namespace {

bool IsBoundary(const engine::Collision& collision) {
    // The layer number is looked up on the first call and kept, as this runs for every contact
    // step.
    static const int boundaries = engine::Layers::NameToLayer("Boundaries");
    return collision.object != nullptr && collision.object->Layer() == boundaries;
}

}  // namespace

bool WaypointSeeker::IsEnabled() {
    DrivingSettingsStore* store = DrivingSettingsStore::Require("WaypointSeeker");
    // Without a store, or without a saved choice, the assist counts as on.
    return store == nullptr || store->LoadBool(KEY, true);
}

void WaypointSeeker::SetEnabled(bool on) {
    if (DrivingSettingsStore* store = DrivingSettingsStore::Require("WaypointSeeker"))
        store->SaveBool(KEY, on);
    // Comes after the save because ReadMode fetches the mode from the store again.
    NotifyChangeMode();
}

void WaypointSeeker::Reset() {
    OnChangeMode.Clear();
    helperAmount = 0.0f;
}

void WaypointSeeker::OnCreate() {
    stats = GetComponent<PathTargets>();
    float amount = DEFAULT_AMOUNT;
    DrivingSettingsStore* store = DrivingSettingsStore::Require("WaypointSeeker");
    if (store != nullptr && !store->LoadFloat(AMOUNT_KEY, amount)) {
        engine::Log::Warning("Stored '{}' is not a number; the driving assist uses {}", AMOUNT_KEY,
                             DEFAULT_AMOUNT);
        // Set again so that the result does not depend on what the failed load left in amount.
        amount = DEFAULT_AMOUNT;
    }
    helperAmount = engine::Mathf::Clamp01(amount);
}

void WaypointSeeker::OnEnable() {
    car_ = GetComponent<ArcadeCar>();
    // The race statistics may be added after the car is built.
    if (stats == nullptr) stats = GetComponent<PathTargets>();
    OnChangeMode.Add<&WaypointSeeker::ReadMode>(this);
    ReadMode();
}

void WaypointSeeker::OnDisable() {
    OnChangeMode.Remove<&WaypointSeeker::ReadMode>(this);
    // Otherwise the car would keep the last amount written to it.
    if (car_ != nullptr) car_->steerAssist = 0.0f;
}

void WaypointSeeker::ReadMode() { enabled_ = IsEnabled(); }

void WaypointSeeker::OnPhysicsStep() {
    if (car_ != nullptr) car_->steerAssist = enabled_ ? helperAmount : 0.0f;
}

void WaypointSeeker::OnContactEnter(const engine::Collision& collision) { CountBoundaryContact(collision); }

void WaypointSeeker::OnContactStay(const engine::Collision& collision) { CountBoundaryContact(collision); }

void WaypointSeeker::OnContactExit(const engine::Collision&) { cTime = 0.0f; }

void WaypointSeeker::CountBoundaryContact(const engine::Collision& collision) {
    if (!IsBoundary(collision)) return;
    const float step = engine::Time::FixedDeltaTime();
    cTime += step;
    // Contact lasts whole steps: within half a step of the second is the second, whatever the rounding.
    if (cTime < RESPAWN_AFTER - 0.5f * step) return;
    // Cleared before the checks, so when no respawn is possible the next try comes after another
    // full wait, not on the next step.
    cTime = 0.0f;
    if (RaceLink::respawnRacer == nullptr || stats == nullptr || stats->target == nullptr) return;
    RaceLink::respawnRacer(Object(), *stats->target, RESPAWN_IGNORE_COLLISIONS);
}

}  // namespace game

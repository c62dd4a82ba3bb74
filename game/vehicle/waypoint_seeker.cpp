/*
 * Each physics step writes the assist share and the player's sideways aim into the ArcadeCar on
 * the same object, while contact callbacks time wall contact and ask RaceLink for a respawn. The
 * switch reaches the step as a cached flag: SetEnabled saves it and raises OnChangeMode, and
 * ReadMode then reloads it in the enabled seekers. The car's followsPlayerLine marks that
 * avoidingMultiplier holds the player's aim, and is checked before that value is zeroed here.
 */
#include "game/vehicle/waypoint_seeker.h"

#include <cmath>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collision.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/driver_controls.h"
#include "game/vehicle/driving_settings_store.h"
#include "game/vehicle/race_link.h"

namespace game {

namespace {

// The same dead zone as the car's own reading of the side axis.
constexpr float SIDE_DEAD_ZONE = 0.001f;

bool IsBoundary(const engine::Collision& collision) {
    static const int boundaries = engine::Layers::NameToLayer("Boundaries");
    return collision.object != nullptr && collision.object->Layer() == boundaries;
}

}  // namespace

bool WaypointSeeker::IsEnabled() {
    DrivingSettingsStore* store = DrivingSettingsStore::Require("WaypointSeeker");
    return store == nullptr || store->LoadBool(KEY, true);
}

// The notice goes out even when there is no store to save to; listeners then read the default, on.
void WaypointSeeker::SetEnabled(bool on) {
    if (DrivingSettingsStore* store = DrivingSettingsStore::Require("WaypointSeeker"))
        store->SaveBool(KEY, on);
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
        // Set again so the result does not depend on what a failed load leaves in `amount`.
        amount = DEFAULT_AMOUNT;
    }
    helperAmount = engine::Mathf::Clamp01(amount);
}

void WaypointSeeker::OnEnable() {
    car_ = GetComponent<ArcadeCar>();
    // The race statistics may be added after the car is built.
    if (stats == nullptr) stats = GetComponent<PathTargets>();
    // Notices are missed while the component is disabled, so the switch is read again straight
    // after subscribing.
    OnChangeMode.Add<&WaypointSeeker::ReadMode>(this);
    ReadMode();
}

void WaypointSeeker::OnDisable() {
    OnChangeMode.Remove<&WaypointSeeker::ReadMode>(this);
    if (car_ == nullptr) return;
    car_->steerAssist = 0.0f;
    // The aim is zeroed only if it was the player's, so the flag has to be tested before the next
    // line clears it.
    if (car_->followsPlayerLine) car_->avoidingMultiplier = 0.0f;
    car_->followsPlayerLine = false;
}

void WaypointSeeker::ReadMode() { enabled_ = IsEnabled(); }

void WaypointSeeker::OnPhysicsStep() {
    if (car_ == nullptr) return;
    car_->steerAssist = enabled_ ? helperAmount : 0.0f;
    const bool playerLine = enabled_ && car_->controllable;
    if (playerLine) {
        KeepPlayerLine(engine::Time::FixedDeltaTime());
    } else if (car_->followsPlayerLine) {
        // Handed to the computer (the finish) or the assist switched off: the aim is the racing line's.
        lineOffset = 0.0f;
        car_->avoidingMultiplier = 0.0f;
    }
    // Written last because the branch above needs the previous step's value: the aim is cleared
    // once, on the step the player's line ends, and then left alone.
    car_->followsPlayerLine = playerLine;
}

void WaypointSeeker::KeepPlayerLine(float dt) {
    const float side = DriverControls::Horizontal();
    // Only the sign of the axis counts, not how far it is pushed. With a 0.02 s step the aim moves
    // 0.06 m, so the 4 m limit is reached in about 67 steps.
    if (std::fabs(side) > SIDE_DEAD_ZONE) lineOffset += engine::Mathf::Sign(side) * LINE_SHIFT_SPEED * dt;
    lineOffset = engine::Mathf::Clamp(lineOffset, -MAX_LINE_OFFSET, MAX_LINE_OFFSET);
    car_->avoidingMultiplier = lineOffset;
}

void WaypointSeeker::OnContactEnter(const engine::Collision& collision) { CountBoundaryContact(collision); }

void WaypointSeeker::OnContactStay(const engine::Collision& collision) { CountBoundaryContact(collision); }

void WaypointSeeker::OnContactExit(const engine::Collision&) { cTime = 0.0f; }

void WaypointSeeker::CountBoundaryContact(const engine::Collision& collision) {
    if (!IsBoundary(collision)) return;
    const float step = engine::Time::FixedDeltaTime();
    // With a 0.02 s step the threshold is 0.99: 49 steps give 0.98 and wait, the 50th passes even
    // if the sum falls just short of 1.
    cTime += step;
    // Contact lasts whole steps: within half a step of the second is the second, whatever the rounding.
    if (cTime < RESPAWN_AFTER - 0.5f * step) return;
    // Cleared before the checks below, so a car that cannot be respawned starts a new second
    // instead of trying again every step.
    cTime = 0.0f;
    if (RaceLink::respawnRacer == nullptr || stats == nullptr || stats->target == nullptr) return;
    RaceLink::respawnRacer(Object(), *stats->target, RESPAWN_IGNORE_COLLISIONS);
}

}  // namespace game

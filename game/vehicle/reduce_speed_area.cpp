#include "game/vehicle/reduce_speed_area.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene_object.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/reduce_area.h"

namespace game {

namespace {}  // namespace

bool ReduceSpeedArea::TooFast(float speedKmH, float topKmH, float percentage) {
    return percentage > 0.0f && std::fabs(speedKmH) > topKmH * (100.0f - percentage) / 100.0f;
}

void ReduceSpeedArea::OnStart() { mc = GetComponentInParent<ArcadeCar>(); }

void ReduceSpeedArea::OnFrame() { Reduce(); }

// The car has no brake input of its own to fall back to, so the zone lets go of the foot brake as soon as
// the car is slow enough, and when it leaves.
void ReduceSpeedArea::Reduce() {
    if (mc == nullptr) return;
    HoldBrake(
        TooFast(mc->speed * engine::Mathf::MsToKmh, mc->accelerationCurve.LastValue(), currentPercentage));
}

void ReduceSpeedArea::OnDisable() { HoldBrake(false); }

void ReduceSpeedArea::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(ReduceArea::TAG)) return;
    const auto* zone = other.Object().GetComponent<ReduceArea>();
    if (zone == nullptr) return;
    collidersInZone_ = zone == zone_ ? collidersInZone_ + 1 : 1;
    zone_ = zone;
    currentPercentage = zone->percentage;
}

void ReduceSpeedArea::OnTriggerExit(engine::Collider& other) {
    if (!other.Object().CompareTag(ReduceArea::TAG)) return;
    if (other.Object().GetComponent<ReduceArea>() == zone_ && --collidersInZone_ > 0) return;
    zone_ = nullptr;
    collidersInZone_ = 0;
    currentPercentage = OUTSIDE;
}

void ReduceSpeedArea::HoldBrake(bool hold) {
    if (mc == nullptr || hold == braking_) return;
    braking_ = hold;
    mc->isBrakeNow = hold;
}

}  // namespace game

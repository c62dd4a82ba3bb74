#pragma once
// The car's side of the slow zones (ReduceArea): while the car is inside one and faster than the zone
// allows, it holds the car's foot brake. One zone at a time: entering another replaces the cut, leaving
// any zone clears it. A car whose several colliders cross a zone one after the other leaves it with the
// last of them.

#include "engine/component.h"

namespace game {

class ArcadeCar;
class ReduceArea;

class ReduceSpeedArea : public engine::Component {
public:
    static constexpr float OUTSIDE = -1.0f;

    // Cut of the zone the car is in, percent; OUTSIDE when in none.
    float currentPercentage = OUTSIDE;
    ArcadeCar* mc = nullptr;

    // True when a car at `speedKmH` (either way) must brake in a zone cutting `percentage` of `topKmH`.
    static bool TooFast(float speedKmH, float topKmH, float percentage);

    // The per-frame cap.
    void Reduce();

    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void HoldBrake(bool hold);
    bool braking_ = false;
    const ReduceArea* zone_ = nullptr;
    int collidersInZone_ = 0;
};

}  // namespace game

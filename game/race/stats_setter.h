#pragma once
// On a racing car: fetches the selected car's current statistics from the garage and applies the speed
// statistic to the car's acceleration curve, then lets the race spread the computer cars' top speeds
// around the new one.

#include "engine/component.h"

namespace game {

class ArcadeCar;
class ItemInfo;

class StatsSetter : public engine::Component {
public:
    // The greatest value a statistic reaches (the garage draws its bars against it): what a statistic
    // boosted by a video for this race counts as.
    static constexpr int MAX_STAT = 600;

    int speed = 0, brakes = 0, accel = 0;
    ArcadeCar* cc = nullptr;

    // The selected car's current statistics, each at MAX_STAT when this race's power boost is on it; the
    // answer to the results screen's StatsRequest while enabled.
    void SetStat();
    // The same for a given catalogue car (a race started with a car that is not the selected one).
    void SetStatOf(const ItemInfo& car);
    // Adds a quarter of the speed statistic, in km/h, to the top speed: a car template's curve is the car
    // without its speed statistic.
    void Apply();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

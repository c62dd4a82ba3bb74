#include "game/race/racer_car.h"

#include "engine/scene_object.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"

namespace game::RacerCar {

namespace {}

ArcadeCar* Of(engine::SceneObject& racer) { return racer.GetComponent<ArcadeCar>(); }

void SetControllable(engine::SceneObject& racer, bool controllable) {
    if (ArcadeCar* car = Of(racer)) car->controllable = controllable;
}

bool IsControllable(engine::SceneObject& racer) {
    const ArcadeCar* car = Of(racer);
    return car != nullptr && car->controllable;
}

float Speed(engine::SceneObject& racer) {
    ArcadeCar* car = Of(racer);
    return car != nullptr && car->IsActiveAndEnabled() ? car->GetSpeed() : 0.0f;
}

float SpeedKmh(engine::SceneObject& racer) { return Speed(racer) * engine::Mathf::MsToKmh; }

float TopSpeedKmh(const ArcadeCar& car) { return car.accelerationCurve.LastValue(); }

// The top speed is the curve's last key. Our curves rise through several keys, so lowering only the last
// one would leave the middle keys above it and the car would still reach their speed: the whole curve
// is scaled instead, which keeps its shape and ends exactly on the new top speed.
void SetTopSpeedKmh(ArcadeCar& car, float kmh) {
    engine::Curve& curve = car.accelerationCurve;
    const float top = curve.LastValue();
    if (top <= 0.0f) {
        curve.SetLastValue(kmh);
        return;
    }
    const float factor = kmh / top;
    for (int i = 0; i < curve.Length(); ++i) {
        engine::Key key = curve.Keys()[static_cast<std::size_t>(i)];
        key.value *= factor;
        key.inTangent *= factor;
        key.outTangent *= factor;
        curve.MoveKey(i, key);
    }
    curve.SetLastValue(kmh);
}

void SetRaceStarted(bool started) { RaceLink::raceStarted = started; }

}  // namespace game::RacerCar

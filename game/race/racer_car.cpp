#include "game/race/racer_car.h"

#include "engine/scene_object.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"

namespace game::RacerCar {

namespace {
constexpr float KMH_PER_MS = 3.6f;
}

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

float SpeedKmh(engine::SceneObject& racer) { return Speed(racer) * KMH_PER_MS; }

float TopSpeedKmh(const ArcadeCar& car) { return car.accelerationCurve.LastValue(); }

void SetTopSpeedKmh(ArcadeCar& car, float kmh) { car.accelerationCurve.SetLastValue(kmh); }

void SetRaceStarted(bool started) { RaceLink::raceStarted = started; }

}  // namespace game::RacerCar

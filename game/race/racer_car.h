#pragma once
// What the race needs from a racer's car, in one place: whether the player or the computer drives it,
// its speed, its top speed, and the markers it steers towards. The race code reaches the car only
// through these calls, so a racer without a car (a bare test object) is simply left alone.

namespace engine {
class SceneObject;
}

namespace game {

class ArcadeCar;

namespace RacerCar {

ArcadeCar* Of(engine::SceneObject& racer);
// True: the car takes the player's input; false: it drives itself along the path.
void SetControllable(engine::SceneObject& racer, bool controllable);
bool IsControllable(engine::SceneObject& racer);
// Signed forward speed in m/s (0 without a car).
float Speed(engine::SceneObject& racer);
// Speed shown and summed at the speed traps, in km/h.
float SpeedKmh(engine::SceneObject& racer);
float TopSpeedKmh(const ArcadeCar& car);
void SetTopSpeedKmh(ArcadeCar& car, float kmh);
// Tells the cars that the race has started (they stay on their grid spots until then).
void SetRaceStarted(bool started);

}  // namespace RacerCar
}  // namespace game

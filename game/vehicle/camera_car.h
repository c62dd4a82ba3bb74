#pragma once
// A follow camera for test and showcase scenes: it trails its target at up to `distance` in the
// horizontal plane, at a set height, looking at the target; keys 1-4 (or F1-F4) swing it around the
// target, and with a car as target the field of view narrows with speed.

#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class ArcadeCar;

class CameraCar : public engine::Component {
public:
    CameraCar();

    engine::SceneObject* target = nullptr;
    // Set from data: the target's path in the scene, looked up when the camera starts.
    std::string targetPath;
    float distance = 10.0f;
    float targetHeightOffset = 0.0f;
    float cameraHeightOffset = 0.0f;
    engine::Curve fovCurve;  // degrees by km/h

    engine::Camera* cameraComponent = nullptr;
    ArcadeCar* carComponent = nullptr;
    float yaw = 0.0f;  // degrees
    engine::Vector3 curPos;

    void OnStart() override;
    void OnFrame() override;

    // The horizontal spot the camera takes: `current` when it is within `distance` of the target in the
    // horizontal plane, else the point at `distance` from the target towards `current`.
    static engine::Vector2 FollowPoint(engine::Vector3 current, engine::Vector3 targetPosition, float distance);

private:
    void ReadOrbitKeys();
};

}  // namespace game

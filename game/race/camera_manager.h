#pragma once
// The race cameras: a view of the starting grid, then a chase view behind the player's car that lags a
// little behind its heading and widens its field of view with speed. It drives the scene's main camera
// unless a car-mounted camera component has taken over (`followPlayer` false).

#include "engine/component.h"
#include "engine/math.h"
#include "engine/static_state.h"

namespace engine {
class Camera;
}

namespace game {

enum class CameraCue;

class CameraManager : public engine::Component {
public:
    enum class View { None, StartingGrid, Player };

    static inline CameraManager* instance = nullptr;

    View view = View::None;
    bool followPlayer = true;
    float chaseDistance = 7.0f;    // metres behind the car
    float chaseHeight = 2.6f;      // metres above it
    float lookAhead = 4.0f;        // metres ahead of the car the camera looks at
    float followSharpness = 6.0f;  // per second: how quickly the camera closes on its aim
    float baseFieldOfView = 60.0f;
    float fieldOfViewAtTopSpeed = 75.0f;
    float topSpeedKmh = 200.0f;
    engine::Vector3 gridViewOffset{-12.0f, 6.0f, 18.0f};  // from the pole slot, in its frame

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void ActivatePlayerCamera();
    void ActivateStartingGridCamera();
    // The view the race asks for.
    void CameraCueReached(CameraCue cue);
    // The camera under this object, else the scene's main camera.
    engine::Camera* MainCamera() const;

private:
    void Chase(engine::Camera& camera, float dt, bool snap);
    bool snapNext_ = true;
};

inline const engine::StaticState::Registrar cameraManagerReset("CameraManager",
                                                               [] { CameraManager::instance = nullptr; });

}  // namespace game

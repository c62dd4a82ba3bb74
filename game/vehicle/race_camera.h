#pragma once
// The race camera, on the object that carries the scene's Camera. In the chase view it follows the car
// from behind, turning after the car's heading with a little lag, widening its field of view with speed
// and pulling in when a wall stands between it and the car; another car behind is looked over (or, when
// rising is not enough, the camera pulls in before it). In the first-person view it sits at the driver's
// eye: the car's child "DriverEye" when it has one. However close a wall or a car pushes it, the chase
// camera keeps the whole car beyond its near clip plane, rising to look down on the car instead.
// ChangeCamera switches the two; the camera looks for the car tagged "Player" itself when nobody has
// given it a target.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Camera;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class ArcadeCar;

class RaceCamera : public engine::Component {
public:
    enum class Mode { Chase = 0, FirstPerson = 2 };

    engine::SceneObject* target = nullptr;
    Mode mode = Mode::Chase;
    // Chase view, metres: how far behind and above the car, and the height of the point it looks at.
    float distance = 6.5f;
    float height = 2.3f;
    float lookHeight = 1.0f;
    // How much of the lag behind the car's heading and position goes each second (1/s, exponential).
    float headingSharpness = 5.0f;
    float positionSharpness = 20.0f;
    // Field of view, degrees: at rest and at `fullSpeedKmh` and above.
    // The starter car tops out near 125 km/h, so most of the widening happens below that.
    float restFieldOfView = 56.0f;
    float fullSpeedFieldOfView = 80.0f;
    float fullSpeedKmh = 170.0f;
    // Driver's eye in the car's frame (metres), for a car without a "DriverEye" child.
    engine::Vector3 eyeOffset{0.0f, 1.15f, -0.2f};
    // Room kept between the camera and a wall it was pulled in by (metres).
    float wallMargin = 0.35f;
    // Room kept between the camera and another car's body (metres), and how much higher the camera may
    // rise to look over a car behind the player's.
    float carMargin = 0.5f;
    float maxCarLift = 2.4f;
    // Leave the view alone (the starting-grid shot) until the player's car becomes active.
    bool waitForPlayerCarActive = false;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    engine::Camera* GetCamera() const { return camera_; }
    // Speed of the car the camera follows, km/h (0 without one).
    float FollowedSpeedKmh() const;

    // Jumps to the view instead of gliding there (after a respawn or a view switch).
    void Snap() { snap_ = true; }

    // Pure parts of the camera, kept apart so they can be checked without a scene.
    // The vertical field of view for a speed in km/h.
    static float FieldOfViewForSpeed(float kmh, float restFov, float fullFov, float fullSpeedKmh);
    // The chase camera's wanted position behind a car at `carPosition` with heading `headingYawDeg`.
    static engine::Vector3 ChasePosition(engine::Vector3 carPosition, float headingYawDeg, float distance,
                                         float height);
    // The share of a lag that remains after `dt` seconds at `sharpness` per second: exp(-sharpness dt).
    static float Damping(float sharpness, float dt);

private:
    void PlayerCarActive();
    void FindTarget();
    void UpdateChase(float dt, float kmh);
    void UpdateFirstPerson(float kmh);
    engine::Vector3 KeepOutOfWalls(engine::Vector3 lookPoint, engine::Vector3 wanted) const;
    engine::Vector3 KeepOutOfCars(engine::Vector3 lookPoint, engine::Vector3 wanted, float dt);
    bool CarInTheWay(engine::Vector3 lookPoint, engine::Vector3 spot, float& distance) const;
    bool WallInTheWay(engine::Vector3 lookPoint, engine::Vector3 spot, float& distance) const;
    engine::Vector3 KeepCarInView(engine::Vector3 lookPoint, engine::Vector3 placed) const;
    void MeasureCar();

    engine::Camera* camera_ = nullptr;
    ArcadeCar* car_ = nullptr;
    const engine::RigidBody* body_ = nullptr;
    const engine::SceneObject* eye_ = nullptr;
    float lift_ = 0.0f;
    float carReach_ = 0.0f;  // metres from the look point to the farthest corner of the car's body
    float yaw_ = 0.0f;
    engine::Vector3 position_;
    float fov_ = 58.0f;
    bool snap_ = true;
    bool playerCarActive_ = false;
};

}  // namespace game

#pragma once
// The car of every racer, the player's and each computer driver's. It holds the car's tuning, two axles
// with two wheels each, and every physics step it casts the suspension rays, works out spring, damper,
// anti-roll, tyre, brake and engine forces per wheel and applies them to the rigid body; then downforce,
// or a righting torque while all four wheels are in the air. Driver input, steering and the computer
// driver's path following run inside the same step (arcade_car_input.cpp, arcade_car_ai.cpp).
//
// Units: metres, seconds, m/s (km/h where the name says so; km/h = m/s * 3.6); forces in mass * m/s^2;
// steer angles in degrees; wheel yaw and spin in radians.
//
// A car does not move before the race has started (RaceLink::raceStarted): every speed query in that
// state stops its body dead, so the cars stay on their grid spots.

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/math.h"
#include "engine/physics/ray.h"
#include "engine/physics/ray_filter.h"
#include "engine/physics/raycast_hit.h"
#include "game/vehicle/curve_time_search.h"

namespace engine {
class PhysicsWorld;
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class PathTargets;
class CarCollisions;

struct WheelData {
    bool isOnGround = false;
    engine::RaycastHit touchPoint;
    float yawRad = 0.0f;             // steer yaw
    float visualRotationRad = 0.0f;  // accumulated spin of the wheel model
    float compression = 0.0f;        // 0 fully extended, 1 fully compressed
    float compressionPrev = 0.0f;
};

struct Axle {
    float width = 0.4f;                  // distance between the left and right attach points
    engine::Vector2 offset{0.0f, 0.0f};  // x: along the car's forward axis, y: height
    float steerAngle = 0.0f;             // degrees, front axle only
    float radius = 0.3f;
    float laterialFriction = 0.1f;  // clamped to [0, 1] when used
    float rollingFriction = 0.01f;  // clamped to [0, 1] when used
    bool brakeLeft = false;
    bool brakeRight = false;
    bool handBrakeLeft = false;
    bool handBrakeRight = false;
    float brakeForceMag = 4.0f;      // the brake force is at most brakeForceMag * mass
    float stiffness = 8500.0f;       // spring rate per unit of compression
    float damping = 3000.0f;         // per unit of compression per second
    float restitution = 1.0f;        // kept with the tuning, not used by the force model
    float lengthRelaxed = 0.55f;     // suspension travel
    float antiRollForce = 10000.0f;  // per unit of travel difference
    WheelData wheelDataL;
    WheelData wheelDataR;
    float visualScale = 0.03270531f;
    engine::SceneObject* wheelVisualLeft = nullptr;
    engine::SceneObject* wheelVisualRight = nullptr;
    bool isPowered = false;
    float afterFlightSlipperyK = 0.02f;  // grip right after landing
    float brakeSlipperyK = 0.5f;         // grip right after the foot brake
    float handBrakeSlipperyK = 0.01f;    // grip at full hand brake
    float turnSlipperyK = 1.0f;          // weight of the turn grip factor on this axle
};

class ArcadeCar : public engine::Component {
public:
    static constexpr int WHEEL_LEFT_INDEX = 0;
    static constexpr int WHEEL_RIGHT_INDEX = 1;
    // Half the spacing of a wheel's two side rays, metres.
    static constexpr float wheelWidth = 0.085f;
    static constexpr int FRONT_AXLE = 0;
    static constexpr int REAR_AXLE = 1;

    ArcadeCar();

    // ---- Settings (a car template may override any of them) ----
    engine::Vector3 centerOfMass{0.0f, 0.0f, 0.0f};
    // Forward speed in km/h reached after a time in seconds of full throttle; the last key is the top speed.
    engine::Curve accelerationCurve;
    engine::Curve accelerationCurveReverse;
    engine::Curve steerAngleLimit;     // degrees by km/h
    engine::Curve steeringResetSpeed;  // degrees per second by km/h
    engine::Curve steeringSpeed;       // rate factor by km/h
    engine::Curve slipperyAmount;      // turn grip by |cos| of the angle to the path target
    bool debugDraw = true;             // "Max speed reached!" log line
    float flightStabilizationForce = 8.0f;
    float flightStabilizationDamping = 0.0f;
    float handBrakeSlipperyTime = 2.2f;
    bool controllable = true;      // true: the player drives; false: the car follows the path
    engine::Curve downForceCurve;  // percent by km/h
    float downForce = 5.0f;
    std::array<Axle, 2> axles{};    // 0 front (steering), 1 rear
    bool penalty = false;           // off-track penalty: cuts the throttle
    bool collisionPenalty = false;  // collision penalty: cuts the throttle
    bool avoidingCars = false;
    float avoidingMultiplier = 0.0f;  // metres along the car's right axis added to the path target
    // Share of its engine force the car keeps: a missed brake zone leaves the player's car a little of it.
    float engineForceFactor = 1.0f;
    // 0..1: with the driver's hands off, how far the wheels turn towards the racing line (driving assist).
    float steerAssist = 0.0f;
    // Driving assist: the player's side key moves the aim (avoidingMultiplier) to that side, and while a
    // key is held the wheels turn towards that aim by the path-following angle, from whichever side it
    // lies. Off, a held key turns the wheels by the path-following angle's size on the key's side.
    bool followsPlayerLine = false;
    // Names of the wheel model children (front left, front right, rear left, rear right) as a template
    // gives them; the axles' wheel model links are found from them when the car is created.
    std::array<std::string, 4> wheelVisualNames{};

    // ---- State ----
    float h = 0.0f;
    float v = 0.0f;
    bool isSteering = false;
    float cTime = 0.0f;
    float afterFlightSlipperyTiresTime = 0.0f;
    float brakeSlipperyTiresTime = 0.0f;
    float handBrakeSlipperyTiresTime = 0.0f;
    float turnSlippery = 1.0f;
    bool isBrake = false;
    bool isHandBrake = false;
    bool isAcceleration = false;
    bool isReverseAcceleration = false;
    float accelerationForceMagnitude = 0.0f;
    engine::RigidBody* rb = nullptr;
    engine::Ray wheelRay;
    PathTargets* stats = nullptr;
    engine::SceneObject* brakeGroup = nullptr;
    engine::SceneObject* brakeSparkles = nullptr;
    float vMax = 0.0f;
    float vCur = 0.0f;
    bool isBrakeNow = false;  // the foot brake: held by slow zones and the ghost penalty, not by the driver
    bool isHandBrakeNow = false;
    float deltaSpeed = 0.0f;
    float lastSpeed = 0.0f;
    engine::Transform* playerCar = nullptr;
    CarCollisions* cc = nullptr;
    float speed = 0.0f;
    float speedKmH = 0.0f;
    float angleReturnSpeedDegPerSec = 0.0f;
    float steerLimit = 0.0f;
    float newSteerAngle = 0.0f;
    float sgn = 0.0f;
    float steerSpeed = 0.0f;
    float targeth = 0.0f;
    float mass = 0.0f;
    float desiredAngleCos = 0.0f;
    float desiredAngle = 0.0f;
    float desiredAngleSgn = 0.0f;
    float finalAng = 0.0f;

    // ---- Operations ----
    // Signed forward speed in m/s (also stored in `speed`). Before the race starts it stops the body.
    float GetSpeed();
    // Places the car at a jittered start pose near `position`, at rest, wheels straight.
    void Reset(engine::Vector3 position);
    void ActivatePlayerCar();
    void RefreshStat(int stat);
    // The curve's last key becomes 375 km/h.
    static void ChangeStat(engine::Curve& curve);

    float GetHandBrakeK() const;
    float GetSteeringHandBrakeK() const;
    float GetSteerAngleLimitInDeg(float speedKmHValue);
    float GetAccelerationForceMagnitude(const engine::Curve& curve, float speedMetersPerSec, float dt);
    float CalcAccelerationForceMagnitude();

    bool RayCast(const engine::Ray& ray, float maxDistance, engine::RaycastHit& nearestHit);
    // What a wheel's ray may stand on: solid, static or kinematic ground not too steep, not this car.
    engine::RayFilter GroundFilter() const;
    void CalculateWheelForces(Axle& axle, engine::Vector3 wsDownDirection, WheelData& wheelData,
                              engine::Vector3 wsAttachPoint, int wheelIndex, int totalWheelsCount,
                              int numberOfPoweredWheels);
    void CalculateAxleForces(Axle& axle, int totalWheelsCount, int numberOfPoweredWheels);
    void AddForceAtPosition(engine::Vector3 force, engine::Vector3 position);

    // Driver input and steering (arcade_car_input.cpp).
    void UpdateInput();
    void CalculateAckermannSteering();
    // Computer driving (arcade_car_ai.cpp): the signed path-following angle in degrees, limited by the
    // steer angle limit; positive to the right.
    float DesiredAngle();
    void AnalyzeNextPointsInPath(float targetCos);
    // 1 when targetDir lies to the right of fwd (about up), -1 to the left, 0 straight ahead or behind.
    static float AngleDir(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up);
    // Brake sparks of a computer car sliding ahead of the player.
    void ActivateBrakeFXGroup();

    // World-space attach points of an axle's wheels.
    engine::Vector3 AttachPointLeft(const Axle& axle) const;
    engine::Vector3 AttachPointRight(const Axle& axle) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    // One float step above Mathf::Rad2Deg: the cars' handling was tuned and its races recorded with this
    // value, and the engine's would shift every wheel angle by that step and so every finishing time.
    static constexpr float RAD_TO_DEG = 57.29578f;

    void BrakeLightTracking();
    void ApplySteering();
    bool AnyWheelOnGround() const;
    void CountDownSlipperyTimes(float dt);

    engine::PhysicsWorld* world_ = nullptr;  // cached for the suspension casts
    // Sample tables of the forward and reverse acceleration curves, and one for any other curve.
    std::array<CurveTimeSearch, 3> curveSearches_{};
    bool subscribedRewarded_ = false;
};

}  // namespace game

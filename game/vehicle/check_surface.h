#pragma once
// Track limits and traffic sense of a racing car, next to its ArcadeCar.
//
// Every frame of a started race it looks down at the car's two front corners: with both over ground that
// is not tagged "Track" the car is off the track, loses its throttle (ArcadeCar::penalty) and, after two
// seconds of it, is put back on the circuit at its path target by the race controller (through
// RaceLink::respawnRacer). A computer car also watches the cars beside and ahead of it and turns a slower
// car in its way into a sideways aim (`avoidingMultiplier`, metres to the right), which bends its path
// target so it drives around instead of queueing behind; and it is nudged back from a track edge.

#include <cstdint>

#include "engine/component.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class Transform;
struct Ray;
}  // namespace engine

namespace game {

class ArcadeCar;
class PathTargets;

class CheckSurface : public engine::Component {
public:
    // Seconds off the track after which the car is put back on the circuit.
    static constexpr float RESPAWN_AFTER = 2.0f;
    // Seconds the respawned car passes through other cars.
    static constexpr float RESPAWN_IGNORE_COLLISION = 3.0f;
    static constexpr float DOWN_RAY_LENGTH = 2.0f;
    static constexpr float SIDE_RAY_LENGTH = 8.0f;
    static constexpr float SIDE_CLEARANCE = 5.5f;  // a car closer than this beside us: hold the current aim
    static constexpr float FORWARD_RAY_LENGTH = 15.0f;
    static constexpr float SIDE_RAY_ANGLE = 60.0f;     // degrees off the side direction
    static constexpr float FORWARD_RAY_ANGLE = 30.0f;  // degrees off straight ahead
    static constexpr float AIM_EASE_RATE = 1.5f;       // per second, the car's offset easing to the aim

    // ---- Settings ----
    float maxAvoidingSteer = 0.5f;   // weight of a car seen straight ahead of a corner
    float minAvoidingSteer = 0.25f;  // weight of a car seen at an angle; also the per-frame edge nudge
    // Metres to either side the aim and the car's offset may reach. The push adds up every frame a car
    // stays in a ray, and without a bound the aim runs to tens of metres and drives the car off the road.
    float maxAvoidingOffset = 4.0f;

    // ---- State ----
    engine::Transform* trf = nullptr;
    engine::Transform* rayPoint = nullptr;
    engine::Transform* rayPointRight = nullptr;
    engine::Transform* rayPointMiddleRight = nullptr;
    engine::Transform* rayPointLeft = nullptr;
    engine::Transform* rayPointMiddleLeft = nullptr;
    engine::RaycastHit hitR, hitF, hitL;
    ArcadeCar* mCar = nullptr;
    bool outLeft = false;
    bool outRight = false;
    bool fCar = false;
    bool lCar = false;
    bool rCar = false;
    std::uint32_t myLayerMask = 0;
    float cTime = 0.0f;
    PathTargets* stats = nullptr;
    float avoidingMultiplier = 0.0f;  // this component's aim; the car's own offset eases towards it

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void CreateRayPoints();
    void ClampCarOffset();
    void ReadCarFrame();
    // Where the ray point at `local` on the car is.
    engine::Vector3 PointPosition(engine::Vector3 local) const;
    // True when the ray down from the corner point at `local` hits ground not tagged "Track" within reach.
    bool CornerOut(engine::Vector3 local);
    // False when a car close beside us ends this frame's avoidance work.
    bool SideCheck();
    // False when a faster car ahead ends this frame's avoidance work.
    bool ForwardCheck();
    bool Cast(engine::Vector3 from, engine::Vector3 direction, float length, engine::RaycastHit& hit,
              std::uint32_t mask);
    // The car behind a hit is faster than ours (a car it cannot tell counts as not faster).
    bool IsFaster(const engine::RaycastHit& hit);

    // The ray points' axes this frame (they share the car's).
    engine::Vector3 up_, right_, forward_;
};

}  // namespace game

#include "game/race/racer_respawn.h"

#include "engine/component.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/race/statistics.h"
#include "game/race/waypoint_circuit.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float RESPAWN_LIFT = 1.0f;        // metres above the node a respawned car is placed
constexpr float RESPAWN_BLINK_STEP = 0.2f;  // seconds between visibility toggles of a respawned body

void StopBody(SceneObject& racer) {
    if (auto* body = racer.GetComponent<engine::RigidBody>()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
    }
}

// Shows or hides every mesh under an object (the car body and its wheels).
void SetVisible(SceneObject& object, bool visible) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) renderer->visible = visible;
    for (SceneObject* child : object.Children()) SetVisible(*child, visible);
}

engine::Routine Respawn(SceneObject* racer, engine::Vector3 position, engine::Quaternion rotation,
                        float ignoreCollisionTime) {
    StopBody(*racer);
    const engine::Vector3 lifted = position + engine::Vector3{0.0f, RESPAWN_LIFT, 0.0f};
    if (auto* body = racer->GetComponent<engine::RigidBody>()) {
        body->Teleport(lifted, rotation);
    } else {
        racer->GetTransform().SetPositionAndRotation(lifted, rotation);
    }
    // The whole car blinks, body, wheels and lights together: blinking the body alone left its wheels
    // and brake lights floating on the road.
    bool shown = true;
    float elapsed = 0.0f;
    while (elapsed < ignoreCollisionTime) {
        elapsed += RESPAWN_BLINK_STEP;
        shown = !shown;
        SetVisible(*racer, shown);
        co_await engine::Wait(RESPAWN_BLINK_STEP);
    }
    SetVisible(*racer, true);
}

}  // namespace

void RacerRespawn::Start(SceneObject& racer, const SceneObject& node, float ignoreCollisionTime,
                         const SceneObject* pathContainer, engine::Component& fallback) {
    const RespawnPose pose = PoseNear(racer, node.GetTransform(), pathContainer);
    // The racer's own component runs the blink, so it stops with the racer if the racer goes away.
    Statistics* owner = racer.GetComponent<Statistics>();
    engine::Component& runner = owner != nullptr ? static_cast<engine::Component&>(*owner) : fallback;
    runner.StartRoutine(Respawn(&racer, pose.position, pose.rotation, ignoreCollisionTime));
}

// On the racing line by the node, facing the route and clear of the other cars; the node's own pose when
// the scene has no route.
RespawnPose RacerRespawn::PoseNear(const SceneObject& racer, const engine::Transform& node,
                                   const SceneObject* pathContainer) {
    const WaypointCircuit* circuit =
        pathContainer != nullptr ? pathContainer->GetComponent<WaypointCircuit>() : nullptr;
    if (circuit == nullptr || circuit->distances.size() < 2) return {node.Position(), node.Rotation()};
    otherCars_.clear();
    racers_.clear();
    racer.GetScene().FindComponents<Statistics>(racers_);
    for (const Statistics* other : racers_)
        if (&other->Object() != &racer && !other->knockedOut)
            otherCars_.push_back(other->GetTransform().Position());
    return FindRespawnPose(*circuit, node.Position(), otherCars_);
}

}  // namespace game

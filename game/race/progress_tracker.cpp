/*
 * Keeps an estimate of the racer's distance along the route and corrects it a little each frame
 * from the car's real position, rather than measuring it afresh. The same distance places both
 * markers and gives the completion percentage. OnCreate makes the markers and hands them to
 * Statistics; OnDestroy removes them, as they are separate scene objects.
 */
#include "game/race/progress_tracker.h"

#include <cmath>

#include "engine/scene.h"
#include "engine/time.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"

namespace game {

using engine::Vector3;

void ProgressTracker::OnCreate() {
    engine::Scene& scene = GetScene();
    target = &scene.CreateObject("pt");
    antTarget = &scene.CreateObject("antPt");
    FindCircuit();
    _statistics = GetComponent<Statistics>();
    if (_statistics != nullptr) _statistics->SetTargets(target, antTarget);
    lastPosition = GetTransform().Position();
}

void ProgressTracker::FindCircuit() {
    if (RaceManager::instance != nullptr && RaceManager::instance->pathContainer != nullptr)
        circuit = RaceManager::instance->pathContainer->GetComponent<WaypointCircuit>();
    // Also reached when the path container carries no circuit, since the lookup above then stores
    // null.
    if (circuit == nullptr) circuit = GetScene().FindComponent<WaypointCircuit>();
}

void ProgressTracker::OnStart() {
    if (_statistics == nullptr) _statistics = GetComponent<Statistics>();
    if (_statistics != nullptr && target != nullptr)
        target->name = _statistics->racerDetails.racerName + " Progress Tracker";
}

void ProgressTracker::OnDestroy() {
    if (target != nullptr && !target->IsDestroyed()) GetScene().Destroy(*target);
    if (antTarget != nullptr && !antTarget->IsDestroyed()) GetScene().Destroy(*antTarget);
    target = nullptr;
    antTarget = nullptr;
}

void ProgressTracker::PlaceMarker(engine::SceneObject& marker, float distance,
                                  engine::Quaternion facing) const {
    marker.GetTransform().SetPositionAndRotation(circuit->GetRoutePosition(distance), facing);
}

void ProgressTracker::OnFrame() {
    const RaceManager* race = RaceManager::instance;
    if (race == nullptr || circuit == nullptr || circuit->numPoints < 2 || target == nullptr) return;
    const float dt = engine::Time::DeltaTime();
    const Vector3 position = GetTransform().Position();
    const float d = progressDistance;

    // The frame time is the blend weight: at 0.02 s the speed closes 2 % of the gap to the
    // measured value. A zero frame time would divide by zero.
    if (dt > 0.0f) speed = engine::Mathf::Lerp(speed, Vector3::Distance(lastPosition, position) / dt, dt);
    // Both markers face along the route where the car's speed looks ahead to.
    const engine::Quaternion facing = engine::Quaternion::LookRotation(
        circuit->GetRoutePoint(d + lookAheadForSpeedOffset + lookAheadForSpeedFactor * speed).direction);
    // At 30 m/s with the default settings this is 20 + 3 = 23 m ahead, and the far marker 200 + 3
    // = 203 m.
    PlaceMarker(*target, d + lookAheadForTargetOffset + lookAheadForTargetFactor * speed, facing);
    progressPoint = circuit->GetRoutePoint(d);
    PlaceMarker(*antTarget, d + 10.0f * lookAheadForTargetOffset + lookAheadForTargetFactor * speed, facing);

    const Vector3 toPoint = progressPoint.position - position;
    const float along = Vector3::Dot(toPoint, progressPoint.direction);
    // Negative means the car has passed the route point: 8 m past it adds 4 m. A point more than 5
    // m ahead is pulled back the same way, and in between the distance stands.
    if (along < 0.0f) {
        progressDistance += 0.5f * toPoint.Magnitude();
    } else if (along > 5.0f) {
        progressDistance -= 0.5f * toPoint.Magnitude();
    }
    lastPosition = position;

    if (_statistics != nullptr && _statistics->finishedRace) {
        raceCompletion = 100.0f;
    } else if (_statistics == nullptr || !_statistics->knockedOut) {
        // On a 1000 m circuit with 3 laps, 1500 m gives 50 %. A knocked-out racer skips this and
        // keeps its last figure.
        const float whole = circuit->Length * static_cast<float>(race->totalLaps);
        if (whole > 0.0f) raceCompletion = progressDistance / whole * 100.0f;
    }
    // Two decimals, halves to the even hundredth: finer differences must not reorder the racers.
    raceCompletion = std::nearbyint(raceCompletion * 100.0f) / 100.0f;
}

}  // namespace game

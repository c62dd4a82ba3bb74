#pragma once
// How far along the circuit a racer has come, and the two look-ahead markers that its driver steers
// towards: "pt" a little ahead of the racer, "antPt" far ahead for anticipating bends.

#include "engine/component.h"
#include "engine/math.h"
#include "game/race/waypoint_circuit.h"

namespace game {

class Statistics;

class ProgressTracker : public engine::Component {
public:
    WaypointCircuit* circuit = nullptr;
    float lookAheadForTargetOffset = 20.0f;  // metres
    float lookAheadForTargetFactor = 0.1f;   // seconds
    float lookAheadForSpeedOffset = 20.0f;   // metres
    float lookAheadForSpeedFactor = 0.5f;    // seconds
    engine::SceneObject* target = nullptr;
    engine::SceneObject* antTarget = nullptr;
    Statistics* _statistics = nullptr;
    float progressDistance = 0.0f;  // metres, not wrapped at the end of a lap
    float raceCompletion = 0.0f;    // percent, two decimals
    engine::Vector3 lastPosition = engine::Vector3::Zero();
    float speed = 0.0f;  // smoothed, m/s
    RoutePoint progressPoint{};

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // The circuit on the race's path container, found again after a mirror swap.
    void FindCircuit();

private:
    void PlaceMarker(engine::SceneObject& marker, float distance, engine::Quaternion facing) const;
};

}  // namespace game

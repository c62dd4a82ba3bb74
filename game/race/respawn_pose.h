#pragma once
// Where a car that is put back on the track goes: on the racing line (the circuit's route) at the point
// nearest to where it asked to come back, facing along the route, and moved on along it until it is
// clear of every other car, so it never lands across the road or inside a rival.

#include <span>

#include "engine/math.h"

namespace game {

class WaypointCircuit;

struct RespawnPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// `others` are the positions of the other cars on the track.
RespawnPose FindRespawnPose(const WaypointCircuit& circuit, engine::Vector3 near,
                            std::span<const engine::Vector3> others);

}  // namespace game

#pragma once
// A flat test scene for driving tests: a large static ground slab tagged "Track" on the "Track" layer
// whose top is the plane y = 0, in the active scene. Optionally a triangle-mesh ground instead of a box
// (the same kind of collider a real track's road uses).

#include <string>

#include "engine/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace test_support {

struct FlatTestScene {
    // Half the ground's edge, metres: room for a top-speed run from one end to the other.
    float halfSize = 2000.0f;
    // A mesh collider ground (a grid of quads, `cell` metres each) instead of a box; keep halfSize
    // modest then.
    bool meshGround = false;
    float cell = 10.0f;

    engine::SceneObject& Build(engine::Scene& scene) const;
};

// Loads resources/PlayerVehicles/<key>.json and instantiates it at a pose (the vehicle components must
// be registered). Returns null (and fails the running test) when the template is missing.
engine::SceneObject* SpawnCar(engine::Scene& scene, const std::string& key, engine::Vector3 position,
                              float yawDegrees = 0.0f);

}  // namespace test_support

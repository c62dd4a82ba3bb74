#pragma once
// Which hits a nearest-hit ray cast may keep. Each collider's own nearest hit is judged before it
// competes for the nearest, so a refused face never hides an accepted one behind it on another collider.
// Refusing moving bodies outright also spares the cast their bounds tests.

#include <limits>

namespace engine {

class RigidBody;

struct RayFilter {
    const RigidBody* ignore = nullptr;  // this body's colliders are not tested
    bool skipTriggers = false;
    // Only static colliders and kinematic bodies: dynamic bodies are not tested at all.
    bool staticAndKinematicOnly = false;
    // Hits whose normal has a smaller world-up component are refused (faces too steep to stand on).
    float minNormalUp = -std::numeric_limits<float>::infinity();
};

}  // namespace engine

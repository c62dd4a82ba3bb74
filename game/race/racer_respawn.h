#pragma once
// Putting a racer back on the circuit: stopped, lifted onto the racing line by the node it came back to,
// clear of the other cars, and its whole car blinking while it may not be hit. The buffers are kept
// between respawns, so putting a car back allocates nothing once the race is under way.

#include <vector>

#include "engine/math.h"
#include "engine/routine.h"
#include "game/race/respawn_pose.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class Statistics;

class RacerRespawn {
public:
    // Starts the blink on the racer's own Statistics (so it stops if the racer goes away), else on
    // `fallback`. `pathContainer` carries the circuit's route; without one the node's own pose is used.
    void Start(engine::SceneObject& racer, const engine::SceneObject& node, float ignoreCollisionTime,
               const engine::SceneObject* pathContainer, engine::Component& fallback);

private:
    RespawnPose PoseNear(const engine::SceneObject& racer, const engine::Transform& node,
                         const engine::SceneObject* pathContainer);

    std::vector<Statistics*> racers_;
    std::vector<engine::Vector3> otherCars_;
};

}  // namespace game

#pragma once
// Computer control of a racer: while enabled the car drives itself along the circuit. It watches for a
// car that is stuck: slow for 2 s with something in front of it, it backs off; slow for `respawnTime`,
// it is put back on the track at its last passed node.

#include "engine/component.h"
#include "game/race/race_types.h"

namespace engine {
class RigidBody;
}

namespace game {

class ArcadeCar;
class Statistics;

class OpponentControl : public engine::Component {
public:
    static constexpr float STUCK_SPEED = 5.0f;        // m/s; at or below this the car counts as stuck
    static constexpr float REVERSE_AFTER = 2.0f;      // seconds stuck before backing off
    static constexpr float REVERSE_SECONDS = 1.5f;    // how long it backs off
    static constexpr float OBSTACLE_DISTANCE = 4.0f;  // metres ahead that count as blocked
    static constexpr float RESPAWN_BLINK_SECONDS = 3.0f;

    AiDifficulty difficulty = AiDifficulty::Medium;
    float respawnTime = 10.0f;  // seconds stuck before the respawn
    float stuckTimer = 0.0f;
    bool reversing = false;
    float reverseTimer = 0.0f;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnFrame() override;

    bool ObstacleAhead() const;

private:
    bool handedOver_ = false;
    // The racer's own parts, found once: the frame loop asks for them every frame.
    ArcadeCar* car_ = nullptr;
    const Statistics* stats_ = nullptr;
    const engine::RigidBody* body_ = nullptr;
};

}  // namespace game

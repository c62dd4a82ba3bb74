#pragma once
// A timed checkpoint or a speed trap on the circuit: a trigger volume the racers drive through.

#include "engine/component.h"

namespace game {

class Checkpoint : public engine::Component {
public:
    enum class CheckpointType { Speedtrap = 0, TimeCheckpoint = 1 };

    int index = 0;
    CheckpointType checkpointType = CheckpointType::TimeCheckpoint;
    float timeToAdd = 10.0f;  // seconds added to a racer's countdown

    static constexpr const char* TIME_CHECKPOINT_PREFIX = "Checkpoint(TimeCheckpoint)_";

    // Reads the index from the object's name and the stage's time for it, if the stage gives one.
    void OnCreate() override;
};

}  // namespace game

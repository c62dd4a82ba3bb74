#pragma once
// Records the lap being driven, one compact pose per fixed step, into buffers sized for the longest lap
// when the recording begins: recording allocates nothing. A lap longer than the buffer stops being
// recorded and is no ghost.

#include <string>

#include "engine/math.h"
#include "game/race/ghost_lap.h"

namespace game {

class GhostRecorder {
public:
    // What the laps are driven on; takes the buffers' room.
    void Begin(const std::string& track, bool mirror, const std::string& car);
    void StartLap();
    void Record(engine::Vector3 position, engine::Quaternion rotation);
    // A timed gate passed: the lap time so far. Returns its index in the lap.
    std::size_t Split();
    float LapSeconds() const { return lap_.LapSeconds(); }
    // The lap recorded whole (begun at its start, within the buffer).
    bool Complete() const { return !overflowed_ && !lap_.Empty(); }
    const GhostLap& Lap() const { return lap_; }

private:
    GhostLap lap_;
    bool overflowed_ = false;
};

}  // namespace game

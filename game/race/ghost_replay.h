#pragma once
// Plays a ghost lap back as a source of poses: one pose per fixed step from the lap's start, the very
// poses recorded at those steps. It moves nothing physical, so the ghost never collides.

#include <cstddef>
#include <optional>

#include "game/race/ghost_lap.h"

namespace game {

class GhostReplay {
public:
    // Plays `lap` (kept by the caller) from its first step; null stops playing.
    void Play(const GhostLap* lap);
    void Restart() { step_ = 0; }
    // The pose of the next step, or none once the lap is over (or nothing plays).
    const GhostPose* Step();
    // The ghost's lap time at its `index`th timed gate, when it passed that many.
    std::optional<float> SplitAt(std::size_t index) const;
    std::optional<float> LapSeconds() const;
    bool Playing() const { return lap_ != nullptr && !lap_->Empty(); }

private:
    const GhostLap* lap_ = nullptr;
    std::size_t step_ = 0;
};

}  // namespace game

/*
 * Moves a cursor through a borrowed lap and hands out pointers into its poses, so the caller's lap
 * must outlive playback.
 */
#include "game/race/ghost_replay.h"

namespace game {

void GhostReplay::Play(const GhostLap* lap) {
    lap_ = lap;
    Restart();
}

const GhostPose* GhostReplay::Step() {
    // Playing() goes first: it rules out a null lap_.
    if (!Playing() || step_ >= lap_->poses.size()) return nullptr;
    return &lap_->poses[step_++];
}

std::optional<float> GhostReplay::SplitAt(std::size_t index) const {
    if (!Playing() || index >= lap_->splits.size()) return std::nullopt;
    return lap_->splits[index];
}

std::optional<float> GhostReplay::LapSeconds() const {
    if (!Playing()) return std::nullopt;
    return lap_->LapSeconds();
}

}  // namespace game

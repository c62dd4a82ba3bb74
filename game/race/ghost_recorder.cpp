/*
 * Fills a single GhostLap in place: Begin labels it and reserves its room, Record appends poses,
 * and Split stamps the current lap time.
 */
#include "game/race/ghost_recorder.h"

namespace game {

void GhostRecorder::Begin(const std::string& track, bool mirror, const std::string& car) {
    lap_.track = track;
    lap_.mirror = mirror;
    lap_.car = car;
    lap_.Reserve();
    StartLap();
}

void GhostRecorder::StartLap() {
    lap_.Clear();
    overflowed_ = false;
}

void GhostRecorder::Record(engine::Vector3 position, engine::Quaternion rotation) {
    // A full buffer drops the pose, and Complete() stays false until StartLap clears the flag.
    if (lap_.poses.size() >= GhostLap::MAX_POSES) {
        overflowed_ = true;
        return;
    }
    lap_.poses.push_back(GhostPose::Of(position, rotation));
}

std::size_t GhostRecorder::Split() {
    const std::size_t index = lap_.splits.size();
    if (index < GhostLap::MAX_SPLITS) lap_.splits.push_back(LapSeconds());
    return index;
}

}  // namespace game

#include "frontend/frame_pacer.h"

namespace frontend {

namespace {

constexpr int DEFAULT_REFRESH_HZ = 60;
// Outside this a reported rate is a driver's placeholder, not a display.
constexpr int MIN_REFRESH_HZ = 24;
constexpr int MAX_REFRESH_HZ = 500;

}  // namespace

FramePacer::FramePacer(double frameSeconds) : frameSeconds_(frameSeconds > 0.0 ? frameSeconds : 0.0) {}

double FramePacer::SleepAfterFrame(double now) {
    if (!started_) {
        nextStart_ = now;  // the first frame's end sets the schedule
        started_ = true;
    }
    nextStart_ += frameSeconds_;
    if (nextStart_ < now) nextStart_ = now;  // late: start at once, on a schedule from here
    return nextStart_ - now;
}

double DisplayFrameSeconds(int refreshHz) {
    const bool usable = refreshHz >= MIN_REFRESH_HZ && refreshHz <= MAX_REFRESH_HZ;
    return 1.0 / (usable ? refreshHz : DEFAULT_REFRESH_HZ);
}

}  // namespace frontend

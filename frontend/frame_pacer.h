#pragma once
// Keeps a windowed game to one frame per display refresh when the driver does not wait for the display
// (no vsync under Xvfb, software GL, drivers that ignore the swap interval): without it the loop runs
// flat out, burns every core and lets the driver pile up frames it has not shown yet.
//
// Frames start on a fixed schedule, one every `frameSeconds`, so the sleeps' coarse wake-ups even out
// instead of adding up. A frame that overruns its slot starts a new schedule from the moment it ends:
// the frames after a stall are never rushed out to catch up.

namespace frontend {

class FramePacer {
public:
    explicit FramePacer(double frameSeconds);
    // Called when a frame has been presented, `now` in seconds on a steady clock: how long to sleep
    // before the next frame starts (0 when it is already due).
    double SleepAfterFrame(double now);
    double FrameSeconds() const { return frameSeconds_; }

private:
    double frameSeconds_;
    double nextStart_ = 0.0;
    bool started_ = false;
};

// The frame time of a display that reports `refreshHz` (0 or nonsense when it reports nothing usable:
// then 60 Hz).
double DisplayFrameSeconds(int refreshHz);

}  // namespace frontend

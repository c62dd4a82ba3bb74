#pragma once
// Frame-time statistics for the performance check. With RACER_FRAME_STATS=N in the environment the
// window keeps every frame's work time (from the start of the frame until it has been presented, the
// wait for the next frame's slot left out), separately for frames of a running race, closes itself once
// N seconds of racing have been timed (0: when the player closes it) and prints the median, 95th and
// 99th percentile per scene and for the race, with the rate the frames were shown at. The work time is
// the budget: under 16.7 ms a frame fits a 60 Hz display. Without the variable it records nothing.

#include <string>
#include <vector>

namespace frontend {

struct FrameStats {
    float median = 0.0f;
    float p95 = 0.0f;
    float p99 = 0.0f;
};

// Where a frame's work time went: drawing it (the scene, the effects and the interface handed to GL) and
// presenting it (the swap and the wait for the driver to finish the frame two back); the rest is the
// game's own frame (input, simulation, scene logic).
struct FrameParts {
    float drawSeconds = 0.0f;
    float presentSeconds = 0.0f;
};

// The median, 95th and 99th percentile of `seconds` (sorted copy); zeros for an empty list.
FrameStats FramePercentiles(std::vector<float> seconds);

class FrameTimer {
public:
    FrameTimer();
    // `workSeconds`: making and presenting the frame; `intervalSeconds`: since the previous frame began,
    // the wait included. `racing`: a race is under way (between "GO!" and the finish).
    void Record(float workSeconds, float intervalSeconds, const std::string& sceneName, bool racing,
                FrameParts parts = {});
    bool Done() const { return raceSeconds_ > 0.0f && racingTime_ >= raceSeconds_; }
    bool Enabled() const { return enabled_; }
    void Report() const;

private:
    struct SceneTimes {
        std::string scene;
        std::vector<float> seconds;
        float wallSeconds = 0.0f;
    };
    bool enabled_ = false;
    float raceSeconds_ = 0.0f;
    float racingTime_ = 0.0f;
    std::vector<SceneTimes> scenes_;
    std::vector<float> racing_;
    // The racing frames' parts, side by side with racing_.
    std::vector<float> racingGame_;
    std::vector<float> racingDraw_;
    std::vector<float> racingPresent_;
};

}  // namespace frontend

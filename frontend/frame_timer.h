#pragma once
// Frame-time statistics for the performance check. With RACER_FRAME_STATS=N in the environment the
// window keeps every frame's real duration, separately for frames of a running race, closes itself once
// N seconds of racing have been timed (0: when the player closes it) and prints the median and 95th
// percentile per scene and for the race. Without the variable it records nothing.

#include <string>
#include <vector>

namespace frontend {

class FrameTimer {
public:
    FrameTimer();
    // `racing`: a race is under way (between "GO!" and the finish).
    void Record(float seconds, const std::string& sceneName, bool racing);
    bool Done() const { return raceSeconds_ > 0.0f && racingTime_ >= raceSeconds_; }
    bool Enabled() const { return enabled_; }
    void Report() const;

private:
    struct SceneTimes {
        std::string scene;
        std::vector<float> seconds;
    };
    bool enabled_ = false;
    float raceSeconds_ = 0.0f;
    float racingTime_ = 0.0f;
    std::vector<SceneTimes> scenes_;
    std::vector<float> racing_;
};

// The median and 95th percentile of `seconds` (sorted copy); zeros for an empty list.
void FramePercentiles(std::vector<float> seconds, float& median, float& p95);

}  // namespace frontend

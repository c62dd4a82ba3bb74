#pragma once
// Frame-time statistics for the performance check: with RACER_FRAME_STATS set in the environment the
// window keeps every frame's real duration per scene and prints the median and 95th percentile of each
// scene when it closes. Otherwise it records nothing.

#include <string>
#include <vector>

namespace frontend {

class FrameTimer {
public:
    FrameTimer();
    void Record(float seconds, const std::string& sceneName);
    void Report() const;

private:
    struct SceneTimes {
        std::string scene;
        std::vector<float> seconds;
    };
    bool enabled_ = false;
    std::vector<SceneTimes> scenes_;
};

// The median and 95th percentile of `seconds` (sorted copy); zeros for an empty list.
void FramePercentiles(std::vector<float> seconds, float& median, float& p95);

}  // namespace frontend

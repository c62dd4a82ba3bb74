#include "frontend/frame_timer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace frontend {

namespace {

// Room for ten minutes at 100 fps before the list grows, so recording allocates nothing in play.
constexpr std::size_t RESERVED_FRAMES = 60000;

}  // namespace

FrameTimer::FrameTimer() {
    const char* setting = std::getenv("RACER_FRAME_STATS");
    enabled_ = setting != nullptr;
    if (enabled_) {
        raceSeconds_ = std::max(0.0f, std::strtof(setting, nullptr));
        racing_.reserve(RESERVED_FRAMES);
    }
}

void FrameTimer::Record(float seconds, const std::string& sceneName, bool racing) {
    if (!enabled_) return;
    if (racing) {
        racing_.push_back(seconds);
        racingTime_ += seconds;
    }
    if (scenes_.empty() || scenes_.back().scene != sceneName) {
        scenes_.push_back({sceneName, {}});
        scenes_.back().seconds.reserve(RESERVED_FRAMES);
    }
    scenes_.back().seconds.push_back(seconds);
}

void FramePercentiles(std::vector<float> seconds, float& median, float& p95) {
    median = p95 = 0.0f;
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    std::size_t n = seconds.size();
    median = n % 2 == 1 ? seconds[n / 2] : 0.5f * (seconds[n / 2 - 1] + seconds[n / 2]);
    p95 = seconds[std::min(n - 1, (n * 95) / 100)];
}

void FrameTimer::Report() const {
    if (!enabled_) return;
    for (const SceneTimes& s : scenes_) {
        float median = 0.0f, p95 = 0.0f;
        // The first frames of a scene include its loading and the first mesh uploads.
        std::vector<float> steady(s.seconds.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(s.seconds.size(), 10)),
                                  s.seconds.end());
        FramePercentiles(steady, median, p95);
        float total = 0.0f;
        for (float t : s.seconds) total += t;
        std::printf("FRAMES scene=%s frames=%zu seconds=%.1f median_ms=%.2f p95_ms=%.2f\n", s.scene.c_str(),
                    s.seconds.size(), static_cast<double>(total), static_cast<double>(median * 1000.0f),
                    static_cast<double>(p95 * 1000.0f));
    }
    float median = 0.0f, p95 = 0.0f;
    FramePercentiles(racing_, median, p95);
    std::printf("FRAMES race frames=%zu seconds=%.1f median_ms=%.2f p95_ms=%.2f fps_at_median=%.1f\n", racing_.size(),
                static_cast<double>(racingTime_), static_cast<double>(median * 1000.0f),
                static_cast<double>(p95 * 1000.0f), median > 0.0f ? static_cast<double>(1.0f / median) : 0.0);
}

}  // namespace frontend

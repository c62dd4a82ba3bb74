#include "frontend/frame_timer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace frontend {

namespace {

// Room for ten minutes at 100 fps before the list grows, so recording allocates nothing in play.
constexpr std::size_t RESERVED_FRAMES = 60000;
// The first frames of a scene include its loading and the first mesh uploads.
constexpr std::size_t LOADING_FRAMES = 10;
// The first race's first five seconds at 60 frames a second.
constexpr std::size_t OPENING_FRAMES = 300;

// The list must be sorted and not empty, since size() - 1 wraps round at zero. With 200 frames the
// 95th percentile is entry 200 * 95 / 100 = 190, counted from 0.
float Percentile(const std::vector<float>& sorted, std::size_t percent) {
    return sorted[std::min(sorted.size() - 1, (sorted.size() * percent) / 100)];
}

// `shownFrames` over `wallSeconds` is the rate the frames reached the screen at.
void PrintStats(const char* label, const std::vector<float>& seconds, std::size_t shownFrames,
                float wallSeconds) {
    const FrameStats s = FramePercentiles(seconds);
    const double fps = wallSeconds > 0.0f ? static_cast<double>(shownFrames) / wallSeconds : 0.0;
    std::printf("FRAMES %s frames=%zu seconds=%.1f median_ms=%.2f p95_ms=%.2f p99_ms=%.2f shown_fps=%.1f\n",
                label, seconds.size(), static_cast<double>(wallSeconds),
                static_cast<double>(s.median * 1000.0f), static_cast<double>(s.p95 * 1000.0f),
                static_cast<double>(s.p99 * 1000.0f), fps);
}

float Ms(float seconds) { return seconds * 1000.0f; }

// Each part's median and 99th percentile over the racing frames, then the slowest frame's parts: a
// spike shows in which part it was spent.
void PrintSplit(const std::vector<float>& work, const std::vector<float>& game,
                const std::vector<float>& draw, const std::vector<float>& present) {
    if (work.empty()) return;
    const FrameStats g = FramePercentiles(game), d = FramePercentiles(draw), p = FramePercentiles(present);
    const std::size_t worst =
        static_cast<std::size_t>(std::max_element(work.begin(), work.end()) - work.begin());
    std::printf(
        "FRAMES split game_ms=%.2f/%.2f draw_ms=%.2f/%.2f present_ms=%.2f/%.2f (median/p99) "
        "slowest=%zu ms=%.2f game=%.2f draw=%.2f present=%.2f\n",
        Ms(g.median), Ms(g.p99), Ms(d.median), Ms(d.p99), Ms(p.median), Ms(p.p99), worst, Ms(work[worst]),
        Ms(game[worst]), Ms(draw[worst]), Ms(present[worst]));
}

// The first race's opening seconds apart from the rest: the driver builds a shader's machine code at
// its first draw, so anything drawn for the first time (the first skid mark, the first blur) costs there.
void PrintOpening(const std::vector<float>& racing) {
    const std::size_t opening = std::min(racing.size(), OPENING_FRAMES);
    if (opening == 0) return;
    const auto slowest = std::max_element(racing.begin(), racing.begin() + static_cast<std::ptrdiff_t>(opening));
    const std::vector<float> first(racing.begin(), racing.begin() + static_cast<std::ptrdiff_t>(opening));
    const std::vector<float> rest(racing.begin() + static_cast<std::ptrdiff_t>(opening), racing.end());
    const FrameStats f = FramePercentiles(first), r = FramePercentiles(rest);
    std::printf("FRAMES opening frames=%zu p99_ms=%.2f slowest=%zu ms=%.2f; after it frames=%zu p99_ms=%.2f\n",
                opening, Ms(f.p99), static_cast<std::size_t>(slowest - racing.begin()), Ms(*slowest),
                rest.size(), Ms(r.p99));
}

}  // namespace

FrameStats FramePercentiles(std::vector<float> seconds) {
    FrameStats stats;
    if (seconds.empty()) return stats;
    std::sort(seconds.begin(), seconds.end());
    const std::size_t n = seconds.size();
    stats.median = n % 2 == 1 ? seconds[n / 2] : 0.5f * (seconds[n / 2 - 1] + seconds[n / 2]);
    stats.p95 = Percentile(seconds, 95);
    stats.p99 = Percentile(seconds, 99);
    return stats;
}

FrameTimer::FrameTimer() {
    const char* setting = std::getenv("RACER_FRAME_STATS");
    enabled_ = setting != nullptr;
    if (enabled_) {
        raceSeconds_ = std::max(0.0f, std::strtof(setting, nullptr));
        for (std::vector<float>* list : {&racing_, &racingGame_, &racingDraw_, &racingPresent_})
            list->reserve(RESERVED_FRAMES);
    }
}

void FrameTimer::Record(float workSeconds, float intervalSeconds, const std::string& sceneName, bool racing,
                        FrameParts parts) {
    if (!enabled_) return;
    if (racing) {
        racing_.push_back(workSeconds);
        racingGame_.push_back(std::max(0.0f, workSeconds - parts.drawSeconds - parts.presentSeconds));
        racingDraw_.push_back(parts.drawSeconds);
        racingPresent_.push_back(parts.presentSeconds);
        racingTime_ += intervalSeconds;
    }
    if (scenes_.empty() || scenes_.back().scene != sceneName) {
        scenes_.push_back({sceneName, {}, 0.0f});
        scenes_.back().seconds.reserve(RESERVED_FRAMES);
    }
    scenes_.back().seconds.push_back(workSeconds);
    scenes_.back().wallSeconds += intervalSeconds;
}

void FrameTimer::Report() const {
    if (!enabled_) return;
    for (const SceneTimes& s : scenes_) {
        const std::size_t skipped = std::min(s.seconds.size(), LOADING_FRAMES);
        const std::vector<float> steady(s.seconds.begin() + static_cast<std::ptrdiff_t>(skipped),
                                        s.seconds.end());
        const std::string label = "scene=" + s.scene;
        PrintStats(label.c_str(), steady, s.seconds.size(), s.wallSeconds);
    }
    PrintStats("race", racing_, racing_.size(), racingTime_);
    PrintSplit(racing_, racingGame_, racingDraw_, racingPresent_);
    PrintOpening(racing_);
}

}  // namespace frontend

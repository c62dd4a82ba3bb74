#include "frontend/frame_profile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <numeric>

#include "frontend/frame_timer.h"
#include "frontend/gl.h"

namespace frontend {

namespace {

// As the frame timer's lists: ten minutes at 100 frames a second before a list grows.
constexpr std::size_t RESERVED_FRAMES = 60000;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float Mean(const std::vector<float>& values) {
    if (values.empty()) return 0.0f;
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

float Ms(float seconds) { return seconds * 1000.0f; }

// A frame's CPU time includes what the driver's threads spent on the frame before (a swap only queues
// it), so the mean over many frames is the figure to compare; the median and 99th percentile show the
// spread.
void PrintCpu(const char* label, const std::vector<float>& cpu, const std::vector<float>& main) {
    if (cpu.empty()) return;
    const FrameStats s = FramePercentiles(cpu);
    std::printf("FRAMES cpu %s frames=%zu mean_ms=%.2f median_ms=%.2f p99_ms=%.2f main_mean_ms=%.2f\n", label,
                cpu.size(), Ms(Mean(cpu)), Ms(s.median), Ms(s.p99), Ms(Mean(main)));
}

}  // namespace

const char* FramePassName(FramePass pass) {
    static constexpr std::array<const char*, static_cast<std::size_t>(FramePass::Count)> NAMES{
        "game", "opaque", "sky", "shadows", "effects", "post", "interface", "present"};
    return NAMES[static_cast<std::size_t>(pass)];
}

namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

FrameProfile::FrameProfile() {
    enabled_ = std::getenv("RACER_FRAME_STATS") != nullptr;
    const char* split = std::getenv("RACER_FRAME_PROFILE");
    splitting_ = enabled_ && split != nullptr && std::strcmp(split, "1") == 0;
    if (!enabled_) return;
    for (std::vector<float>* list : {&racingCpu_, &otherCpu_, &racingMain_, &otherMain_})
        list->reserve(RESERVED_FRAMES);
    if (splitting_)
        for (PassTimes& p : passes_) {
            for (std::vector<float>* list : {&p.cpu, &p.main, &p.wall}) list->reserve(RESERVED_FRAMES);
        }
}

void FrameProfile::BeginFrame() {
    if (!splitting_) return;
    passCpu_ = ProcessCpuSeconds();
    passMain_ = ThreadCpuSeconds();
    passWall_ = WallSeconds();
}

void FrameProfile::EndPass(FramePass pass) {
    if (!splitting_) return;
    glFinish();
    const double cpu = ProcessCpuSeconds(), main = ThreadCpuSeconds(), wall = WallSeconds();
    const auto i = static_cast<std::size_t>(pass);
    frameCpuOf_[i] += static_cast<float>(cpu - passCpu_);
    frameMainOf_[i] += static_cast<float>(main - passMain_);
    frameWallOf_[i] += static_cast<float>(wall - passWall_);
    passCpu_ = cpu;
    passMain_ = main;
    passWall_ = wall;
}

// From one frame's end to the next: the wait for the slot included, as the driver's threads may still be
// drawing then.
void FrameProfile::EndFrame(bool racing) {
    if (!enabled_) return;
    const double cpu = ProcessCpuSeconds(), main = ThreadCpuSeconds();
    if (started_) {
        (racing ? racingCpu_ : otherCpu_).push_back(static_cast<float>(cpu - frameCpu_));
        (racing ? racingMain_ : otherMain_).push_back(static_cast<float>(main - frameMain_));
    }
    started_ = true;
    frameCpu_ = cpu;
    frameMain_ = main;
    if (!splitting_) return;
    for (std::size_t i = 0; racing && i < passes_.size(); ++i) {
        passes_[i].cpu.push_back(frameCpuOf_[i]);
        passes_[i].main.push_back(frameMainOf_[i]);
        passes_[i].wall.push_back(frameWallOf_[i]);
    }
    frameCpuOf_.fill(0.0f);
    frameMainOf_.fill(0.0f);
    frameWallOf_.fill(0.0f);
}

// A pass a frame skips (no post effects at low speed) counts 0 in it, so the passes' means add up to the
// frame's.
void FrameProfile::Report() const {
    if (!enabled_) return;
    PrintCpu("race", racingCpu_, racingMain_);
    PrintCpu("other", otherCpu_, otherMain_);
    if (!splitting_) return;
    const std::size_t frames = passes_[0].cpu.size();
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        const PassTimes& p = passes_[i];
        const FrameStats cpu = FramePercentiles(p.cpu), wall = FramePercentiles(p.wall);
        std::printf("FRAMES pass=%s frames=%zu cpu_mean_ms=%.3f main_mean_ms=%.3f wall_mean_ms=%.3f "
                    "cpu_p99_ms=%.3f wall_p99_ms=%.3f\n",
                    FramePassName(static_cast<FramePass>(i)), frames, Ms(Mean(p.cpu)), Ms(Mean(p.main)),
                    Ms(Mean(p.wall)), Ms(cpu.p99), Ms(wall.p99));
    }
}

}  // namespace frontend

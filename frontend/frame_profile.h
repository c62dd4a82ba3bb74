#pragma once
// Where a frame's work goes, counted in CPU time so that a busy machine does not change the figures much.
// A software renderer (llvmpipe) draws on its own threads, and a wall clock only says how long the game
// waited for them; the process's CPU time counts the work of every thread, ours and the driver's.
//
// Always on with RACER_FRAME_STATS: the process CPU time from one frame's start to the next, kept for the
// racing frames and for every other frame (the menus).
//
// With RACER_FRAME_PROFILE=1 as well, each frame's passes are split with glFinish between them (the
// driver draws each pass before the next is handed over), and each pass's CPU and wall time is kept for
// the racing frames; the game also steps by a fixed 1/60 s with the seed of --seed, so two builds race
// the same race frame for frame and their passes can be compared. The finishes change the pipelining,
// so these frames are slower than a player's; the split is what they are for.

#include <array>
#include <cstddef>
#include <vector>

namespace frontend {

enum class FramePass : std::size_t {
    Game,        // input, simulation, scene logic up to the drawing
    Opaque,      // the opaque meshes
    Sky,         // the sky where nothing covers it
    Shadows,     // blob shadows and the projector's cast shadow
    Effects,     // skid marks, weather, translucent meshes
    Post,        // the speed blur and the distortion
    Interface,   // name tags, HUD and screens (ImGui)
    Present,     // the swap, the wait for the frame two back, the end-of-frame routines
    Count
};

const char* FramePassName(FramePass pass);

// The process's CPU time (every thread) and the calling thread's, in seconds.
double ProcessCpuSeconds();
double ThreadCpuSeconds();

class FrameProfile {
public:
    FrameProfile();
    bool Splitting() const { return splitting_; }
    // At the start of each frame's work, after the wait for its slot.
    void BeginFrame();
    // Ends `pass` (when splitting: after glFinish) and starts the next.
    void EndPass(FramePass pass);
    // After the frame is presented; `racing`: a race is under way.
    void EndFrame(bool racing);
    void Report() const;

private:
    // `main`: the game's own thread, which hands the driver the work and sets up its triangles; the rest
    // of `cpu` is the driver's drawing threads.
    struct PassTimes {
        std::vector<float> cpu, main, wall;
    };
    bool enabled_ = false;
    bool splitting_ = false;
    bool started_ = false;
    double frameCpu_ = 0.0, frameMain_ = 0.0;  // at the end of the frame before
    double passCpu_ = 0.0, passMain_ = 0.0, passWall_ = 0.0;
    std::vector<float> racingCpu_, otherCpu_, racingMain_, otherMain_;  // every thread's, the game's
    // This frame's passes, kept once the frame turns out to be a racing one.
    std::array<float, static_cast<std::size_t>(FramePass::Count)> frameCpuOf_{}, frameMainOf_{},
        frameWallOf_{};
    std::array<PassTimes, static_cast<std::size_t>(FramePass::Count)> passes_;
};

}  // namespace frontend

#pragma once
// Bounds how far the GL driver may run behind the game. A swap only queues the frame: a software
// renderer (llvmpipe) or a driver without vsync keeps every queued frame's commands and bins in memory
// until it has drawn them, and when its threads fall behind (a busy machine) the queue and the memory
// grow without end. After each swap a fence marks the frame; before the next one is queued the game
// waits for the frame FRAMES_IN_FLIGHT back, so at most that many frames are ever waiting.

#include <array>

#include "frontend/gl.h"

namespace frontend {

class FrameFence {
public:
    static constexpr int FRAMES_IN_FLIGHT = 2;

    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence();

    // Right after the swap: waits for the oldest frame still marked, then marks this one.
    void AfterPresent();

private:
    std::array<GLsync, FRAMES_IN_FLIGHT> fences_{};
    int next_ = 0;
    bool timeoutLogged_ = false;
};

}  // namespace frontend

#include "frontend/frame_fence.h"

#include "engine/log.h"

namespace frontend {

namespace {

// A driver that has not drawn a frame in this long is stuck, not busy: the game goes on rather than hang.
constexpr GLuint64 WAIT_LIMIT_NANOSECONDS = 1'000'000'000;

}  // namespace

FrameFence::~FrameFence() {
    for (GLsync fence : fences_)
        if (fence != nullptr) glDeleteSync(fence);
}

void FrameFence::AfterPresent() {
    GLsync& oldest = fences_[static_cast<std::size_t>(next_)];
    if (oldest != nullptr) {
        const GLenum waited = glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, WAIT_LIMIT_NANOSECONDS);
        if (waited == GL_TIMEOUT_EXPIRED && !timeoutLogged_) {
            engine::Log::Warning("The GL driver has not drawn a frame in a second; going on without waiting");
            timeoutLogged_ = true;
        }
        glDeleteSync(oldest);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % FRAMES_IN_FLIGHT;
}

}  // namespace frontend

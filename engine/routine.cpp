#include "engine/routine.h"

#include <exception>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // Routines run inside the frame loop, where no exception may escape; log and let the routine end.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().parent = parent;
    child.resume();  // a nested routine runs at once, up to its first wait
    if (child.done()) return false;
    parent.promise().child = child;
    parent.promise().wait = WaitKind::Child;
    return true;
}

Routine::ChildAwaiter::~ChildAwaiter() {
    if (child) child.destroy();
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    p.until = std::move(until);
    if (kind == WaitKind::GameTime) p.wakeAt = Time::GameTime() + seconds;
    if (kind == WaitKind::RealTime) p.wakeAt = Time::RealTime() + seconds;
    // Resumed no earlier than the next frame, whatever the wait.
    p.suspendFrame = Time::FrameCount();
}
}  // namespace detail

}  // namespace engine

#pragma once
// Routines: C++20 coroutines that wait across frames, owned by a component.
//
//     Routine RaceManager::Countdown() {
//         co_await Wait(1.0f);          // game time: stops while the time scale is 0
//         co_await NextFrame();
//         co_await EndOfFrame();
//         co_await WaitUntil([this] { return ready; });
//         co_await WaitRealtime(0.5f);  // unscaled time
//         co_await OtherRoutine();      // runs a nested routine to its end
//     }
//     StartRoutine(Countdown());
//
// A routine runs synchronously until its first wait when started. It stops (its frame is destroyed)
// when its owner is disabled or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/routine_frame_pool.h"

namespace engine {

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;                         // game or real time, by wait kind
        std::int64_t suspendFrame = 0;               // frame in which the wait began
        std::function<bool()> until;                 // for WaitKind::Until
        std::coroutine_handle<promise_type> child;   // innermost running nested routine
        std::coroutine_handle<promise_type> parent;  // set on a nested routine

        // Frames come from the routines' own pool: starting a routine in a race takes no system memory.
        static void* operator new(std::size_t size) { return RoutineFramePool::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFramePool::Give(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over (to the scheduler or a parent routine).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it as a nested routine of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
        ~ChildAwaiter();
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_ = nullptr;
};

// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineHandle = std::uint64_t;

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, std::move(predicate)};
}

}  // namespace engine

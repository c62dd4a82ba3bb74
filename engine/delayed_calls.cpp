/*
 * Holds calls with a due time on the game clock and runs those that are due when RunDue is called.
 * Cancelling only sets a flag, and calls added during a run wait in a second list, so neither
 * disturbs the loop.
 */
#include "engine/delayed_calls.h"

#include <algorithm>
#include <vector>

#include "engine/time.h"

namespace engine::DelayedCalls {
namespace {

struct Call {
    const Component* owner;
    std::function<void()> call;
    double dueAt;
    float repeat;
    bool cancelled = false;
};

std::vector<Call> calls;
std::vector<Call> added;  // scheduled while the due calls run
bool running = false;

}  // namespace

void Add(Component& owner, std::function<void()> call, float delaySeconds, float repeatSeconds) {
    Call c{&owner, std::move(call), Time::GameTime() + std::max(0.0f, delaySeconds), repeatSeconds};
    (running ? added : calls).push_back(std::move(c));
}

void CancelAll(const Component& owner) {
    for (auto* list : {&calls, &added})
        for (Call& c : *list)
            if (c.owner == &owner) c.cancelled = true;
}

bool Has(const Component& owner) {
    for (auto* list : {&calls, &added})
        for (const Call& c : *list)
            if (c.owner == &owner && !c.cancelled) return true;
    return false;
}

void RunDue() {
    running = true;
    double now = Time::GameTime();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        Call& c = calls[i];
        if (c.cancelled || c.dueAt > now + 1e-9) continue;
        // Settled before the call runs, so the callback can still cancel its owner's calls. A
        // repeat counts from its due time, not from now: due at 1.0 with interval 0.5, run at 1.1,
        // it is next due at 1.5.
        if (c.repeat < 0.0f) c.cancelled = true;
        else c.dueAt += std::max(c.repeat, 1e-4f);
        c.call();
    }
    running = false;
    std::erase_if(calls, [](const Call& c) { return c.cancelled; });
    // These are first considered in the next RunDue, even with zero delay.
    for (Call& c : added) calls.push_back(std::move(c));
    added.clear();
}

void Reset() {
    calls.clear();
    added.clear();
    running = false;
}

}  // namespace engine::DelayedCalls

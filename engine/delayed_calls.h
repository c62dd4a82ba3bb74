#pragma once
// Delayed calls on game time, owned by a component (Invoke / InvokeRepeating).

#include <functional>

namespace engine {

class Component;

namespace DelayedCalls {
// repeatSeconds < 0 runs once.
void Add(Component& owner, std::function<void()> call, float delaySeconds, float repeatSeconds);
void CancelAll(const Component& owner);
bool Has(const Component& owner);
void RunDue();
void Reset();
}  // namespace DelayedCalls

}  // namespace engine

/*
 * Forwards a component's requests to the scene, the routine scheduler and the delayed calls,
 * passing the component itself as owner so that bulk stops and queries can find its work.
 * Transform and scene are reached through object_, which must be set first.
 */
#include "engine/component.h"

#include "engine/delayed_calls.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the scene is told, so UpdateActive can read the new setting.
    enabled_ = enabled;
    object_->GetScene().UpdateActive(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!active_ || destroyed_) {
        Log::Warning("Routine not started: '{}' is inactive", object_->name);
        return 0;
    }
    return RoutineScheduler::Start(*this, routine.Release());
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

void Component::Invoke(std::function<void()> call, float delaySeconds) {
    // The negative interval marks a call that runs once; InvokeRepeating with a negative interval
    // does the same.
    DelayedCalls::Add(*this, std::move(call), delaySeconds, -1.0f);
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds) {
    DelayedCalls::Add(*this, std::move(call), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke() { DelayedCalls::CancelAll(*this); }
bool Component::IsInvoking() const { return DelayedCalls::Has(*this); }

}  // namespace engine

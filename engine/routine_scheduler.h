#pragma once
// Runs the routines started by components: resumed after OnFrame (game/real time waits, next frame,
// wait-until) and after drawing (end of frame). Stopping a routine destroys its coroutine frame, and
// with it any nested routine it was running.

#include "engine/routine.h"

namespace engine {

class Component;

namespace RoutineScheduler {
RoutineHandle Start(Component& owner, Routine::Handle routine);
void Stop(RoutineHandle handle);
void StopAll(const Component& owner);
bool IsRunning(RoutineHandle handle);
void ResumeFrameWaits();
void ResumeEndOfFrame();
int Count();
void Reset();
}  // namespace RoutineScheduler

}  // namespace engine

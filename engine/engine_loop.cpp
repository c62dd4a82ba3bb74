/*
 * Runs one frame as a fixed sequence of phases over the persistent scene and then the active one,
 * and resets the shared engine state. Within a frame, starts come before physics and frame hooks,
 * then waiting routines, delayed calls and late hooks, then audio and drawing. Removal and scene
 * loading close the frame.
 */
#include "engine/engine_loop.h"

#include "engine/audio/audio.h"
#include "engine/delayed_calls.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/random.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

namespace engine::EngineLoop {
namespace {

std::function<void()> drawCallback;

// The persistent scene (boot services) runs before the active one in every phase.
template <class F>
void ForEachScene(F&& f) {
    f(SceneManager::Persistent());
    // Looked up anew in each phase, so no scene reference is kept between phases.
    if (SceneManager::HasActive()) f(SceneManager::Active());
}

}  // namespace

void Frame(float realDeltaSeconds) {
    Time::BeginFrame(realDeltaSeconds);
    ForEachScene([](Scene& s) { s.RunStarts(); });
    // A frame may run no physics step or several, depending on how many are due.
    for (int steps = Time::TakeDueSteps(); steps > 0; --steps) {
        Time::BeginPhysicsStep();
        ForEachScene([](Scene& s) { s.RunPhysicsStep(Time::FixedDeltaTime()); });
        Time::EndPhysicsStep();
    }
    ForEachScene([](Scene& s) { s.RunFrame(); });
    RoutineScheduler::ResumeFrameWaits();
    DelayedCalls::RunDue();
    ForEachScene([](Scene& s) { s.RunLateFrame(); });
    Audio::Update(realDeltaSeconds);  // after the sources have sent this frame's changes
    if (drawCallback) drawCallback();
    RoutineScheduler::ResumeEndOfFrame();
    // Comes after drawing and the end-of-frame routines, which can still run before destroyed
    // objects are flushed.
    ForEachScene([](Scene& s) { s.FlushDestroyed(); });
    Input::EndFrame();
    SceneManager::ApplyPendingLoad();
}

void SetDrawCallback(std::function<void()> draw) { drawCallback = std::move(draw); }

bool Drawing() { return static_cast<bool>(drawCallback); }

void Reset(std::uint64_t seed) {
    SceneManager::Reset();
    RoutineScheduler::Reset();
    DelayedCalls::Reset();
    Time::Reset();
    Input::Reset();
    Physics::ResetLayerCollisions();
    Random::Seed(seed);
    // Drawing stays off after a reset until a callback is set again.
    drawCallback = nullptr;
}

}  // namespace engine::EngineLoop

#pragma once
// Game time. A frame advances game time by min(real frame time, maximumDeltaTime) * timeScale; physics
// runs in fixed steps of fixedDeltaTime of game time. During a physics step deltaTime() equals
// fixedDeltaTime(). Time scale 0 stops game time, game-time waits and physics.

#include <cstdint>

namespace engine::Time {

float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();            // 0.02 s
void SetFixedDeltaTime(float seconds);
double GameTime();                 // seconds of game time since start (or the last Reset)
double RealTime();                 // seconds of unscaled time
float TimeScale();
void SetTimeScale(float scale);
float MaximumDeltaTime();          // cap on one frame's game time (a third of a second)
void SetMaximumDeltaTime(float seconds);
std::int64_t FrameCount();
bool InPhysicsStep();

// Driven by the frame loop; tests call Reset between cases.
void Reset();
void BeginFrame(float realSeconds);
void BeginPhysicsStep();
void EndPhysicsStep();
// How many fixed steps are due this frame (consumes them from the accumulator).
int TakeDueSteps();

}  // namespace engine::Time

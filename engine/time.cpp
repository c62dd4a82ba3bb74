/*
 * Keeps the clock in one shared State that the frame loop advances. BeginFrame adds the frame's
 * scaled time to an accumulator, TakeDueSteps turns that into a number of fixed steps, and each
 * step is bracketed by BeginPhysicsStep and EndPhysicsStep. Within the bracket the delta time
 * reads as the fixed step, and afterwards the frame's own value returns.
 */
#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine::Time {
namespace {

constexpr float DEFAULT_FIXED_STEP = 0.02f;         // seconds of game time per physics step
constexpr float DEFAULT_MAXIMUM_DELTA = 1.0f / 3.0f;  // a long hitch counts as a third of a second

struct State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // The frame's delta, kept aside so that EndPhysicsStep can restore it after deltaTime was
    // overwritten.
    float frameDeltaTime = 0.0f;
    float fixedDeltaTime = DEFAULT_FIXED_STEP;
    float maximumDeltaTime = DEFAULT_MAXIMUM_DELTA;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    // Game time not yet consumed by physics; what is left after the due steps carries over to the
    // next frame.
    double accumulator = 0.0;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};
State state;

}  // namespace

float DeltaTime() { return state.deltaTime; }
float UnscaledDeltaTime() { return state.unscaledDeltaTime; }
float FixedDeltaTime() { return state.fixedDeltaTime; }
// The lower bound keeps the division in TakeDueSteps away from zero and negative steps.
void SetFixedDeltaTime(float seconds) { state.fixedDeltaTime = std::max(seconds, 1e-4f); }
double GameTime() { return state.gameTime; }
double RealTime() { return state.realTime; }
float TimeScale() { return state.timeScale; }
void SetTimeScale(float scale) { state.timeScale = std::max(scale, 0.0f); }
float MaximumDeltaTime() { return state.maximumDeltaTime; }
void SetMaximumDeltaTime(float seconds) { state.maximumDeltaTime = std::max(seconds, 1e-4f); }
std::int64_t FrameCount() { return state.frameCount; }
bool InPhysicsStep() { return state.inPhysicsStep; }

// Also puts the settings (fixed step, maximum delta, time scale) back to their defaults, not just
// the clocks.
void Reset() { state = State{}; }

void BeginFrame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    state.unscaledDeltaTime = realSeconds;
    // The cap applies before the scale: a 0.5 s hitch at scale 2 gives 1/3 * 2, about 0.67 s of
    // game time, while the real clock still advances by 0.5 s.
    state.deltaTime = std::min(realSeconds, state.maximumDeltaTime) * state.timeScale;
    state.frameDeltaTime = state.deltaTime;
    state.gameTime += state.deltaTime;
    state.realTime += realSeconds;
    state.accumulator += state.deltaTime;
    ++state.frameCount;
}

void BeginPhysicsStep() {
    state.inPhysicsStep = true;
    state.deltaTime = state.fixedDeltaTime;
}

void EndPhysicsStep() {
    state.inPhysicsStep = false;
    state.deltaTime = state.frameDeltaTime;
}

int TakeDueSteps() {
    // A hair of tolerance so 0.06 s of frames gives three 0.02 s steps despite rounding.
    int steps = static_cast<int>(std::floor(state.accumulator / state.fixedDeltaTime + 1e-6));
    // The tolerance can grant a step slightly before its time has fully built up, which would
    // leave a tiny negative rest; max turns that into zero. With 0.05 s accumulated, two steps are
    // taken and about 0.01 s stays.
    state.accumulator = std::max(0.0, state.accumulator - steps * static_cast<double>(state.fixedDeltaTime));
    return steps;
}

}  // namespace engine::Time

#pragma once
// One frame of the game, in a fixed order:
//   starts -> fixed physics steps (OnPhysicsStep, physics modules, contact callbacks) -> OnFrame ->
//   routines and delayed calls -> OnLateFrame -> sound mix (after the sources' changes of the frame) ->
//   draw callback -> end-of-frame routines -> deferred destruction -> the input's one-frame "down" and
//   "up" edges cleared -> pending scene load.
// The windowed front end and the headless runner both call Frame().

#include <cstdint>
#include <functional>

namespace engine::EngineLoop {

void Frame(float realDeltaSeconds);
// Called between OnLateFrame and the end-of-frame routines (the renderer draws here).
void SetDrawCallback(std::function<void()> draw);
// Whether anything draws the frames; headless runs have no draw callback, so work that only feeds the
// picture can be skipped there.
bool Drawing();
// Puts every static engine service back to its start state: scenes, time, routines, input, random seed.
void Reset(std::uint64_t seed = 1);

}  // namespace engine::EngineLoop

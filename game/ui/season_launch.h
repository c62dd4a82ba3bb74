#pragma once
// Starting a season stage costs one gas wherever the player starts it: the stage's Play, a retry or a
// restart of the stage, the next stage from the results. An empty tank opens the gas pop-up instead.
// A quick race costs nothing.

namespace game {

class StageInfo;

namespace SeasonLaunch {

// True while the race on is a season stage; false for a quick race or a race opened without a launch.
bool RacingAStage();
// Spends one gas; false when the player's car cannot race (said on screen, nothing spent) or, with the
// gas pop-up asked for, when the tank is empty.
bool SpendGas();
// The stage after `stage` in the championship when it is open, else nullptr.
const StageInfo* NextStage(const StageInfo& stage);

}  // namespace SeasonLaunch

}  // namespace game

#pragma once
// Headless runs: no window, a fixed frame time, the same frame loop as the window.

#include "app/options.h"

namespace app {

// Fixed frame time of headless runs: one physics step per frame.
inline constexpr float HEADLESS_FRAME_SECONDS = 0.02f;

// Boot scene for --frames N frames.
int RunBootFrames(const Options& options);
// --race: one race set up from the command line; prints the order and the RESULT line.
int RunHeadlessRace(const Options& options);
// --quick-race / --stage: the whole flow through the menus.
int RunHeadlessFlow(const Options& options);
// --time-trial: one time trial against the ghost of the best lap; prints the splits and laps.
int RunHeadlessTimeTrial(const Options& options);
// --ui-script: from boot, the script's presses, waits and checks; prints the STATE line at the end.
int RunHeadlessScript(const Options& options);

}  // namespace app

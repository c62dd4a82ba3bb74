#pragma once
// SIGTERM and SIGINT, for the window and the headless runs alike: the handler only raises a flag; the run's loop sees it after the
// frame in hand, stops there, prints a STOPPED line and exits 128 + the signal's number, with every save
// of that frame written through. A second signal while stopping is not caught again, so it kills at once.

namespace app::StopSignal {

void Install();
bool Requested();
// 130 for SIGINT, 143 for SIGTERM; 0 while no signal came.
int ExitCode();
// Prints the STOPPED line (what was running, after how many frames), says so in the log and returns
// ExitCode().
int Report(const char* what, long frames);

}  // namespace app::StopSignal

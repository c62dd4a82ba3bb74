#include "app/stop_signal.h"

#include <csignal>
#include <cstdio>

#include "engine/log.h"

namespace app::StopSignal {
namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int number) {
    received = number;
    // Back to the default: a second Ctrl-C ends a run that does not stop by itself.
    std::signal(number, SIG_DFL);
}

}  // namespace

void Install() {
    received = 0;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
}

bool Requested() { return received != 0; }

int ExitCode() { return received != 0 ? 128 + received : 0; }

int Report(const char* what, long frames) {
    const char* name = received == SIGINT ? "SIGINT" : "SIGTERM";
    std::printf("STOPPED by %s: %s after %ld frames\n", name, what, frames);
    std::fflush(stdout);
    engine::Log::Info("Stopped by {}: {} after {} frames, every save written", name, what, frames);
    return ExitCode();
}

}  // namespace app::StopSignal

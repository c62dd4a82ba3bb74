// A time trial against a ghost next to the same race without one, side by side in one run: simulated
// seconds per wall-clock second of three laps of Harbour alone, the computer driving, with the ghost
// recorded, replayed, split and drawn-ready (TimeTrial on, a ghost file from a lap before) and without
// (a plain race of one car). Also the system allocations per physics step while racing on each side:
// the ghost's buffers are taken on the grid, so recording and replaying add none; what is left is one
// ghost file written at a line whose lap beat the ghost.
//
// Passes alternate (plain, ghost; three times) and each side keeps its best, the least disturbed by
// other work on a shared machine; the ratio is of those bests.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/alloc_counter.h"
#include "content/scene_registry.h"
#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/time_trial.h"

namespace {

constexpr int LAPS = 3;
constexpr int PASSES = 3;

struct Side {
    double best = 0.0;            // simulated seconds per wall-clock second
    double allocsPerStep = -1.0;  // while racing, first pass
};
Side plain, ghost;

void FreshWorld() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/racer_tt_bench_XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
    }
    engine::Log::SetEchoToStderr(false);
    engine::DataFolder::SetPath(folder);
    engine::Prefs::Reload();
    engine::EngineLoop::Reset(1);
    content::RegisterScenes();
}

struct Racing {
    long long allocs = 0;
    long steps = 0;
    double wallSeconds = 0.0;  // of the racing frames only
};

// The frames from the start to the frame before the finish: the finish frame saves a plain race's
// pay-out (and a trial's nothing), which is no cost of racing.
game::RaceRunResult RaceAlone(bool timeTrial, int laps, Racing* racing) {
    game::RaceRunSettings settings;
    settings.track = "Harbour";
    settings.opponents = 0;
    settings.laps = laps;
    settings.seed = 1;
    game::TimeTrial::active = timeTrial;
    long long last = AllocCounter::Count();
    auto lastTime = std::chrono::steady_clock::now();
    game::RaceRunResult result = game::RaceRunner::Run(settings, [&] {
        const long long now = AllocCounter::Count();
        const auto nowTime = std::chrono::steady_clock::now();
        const game::RaceManager* race = game::RaceManager::instance;
        if (race != nullptr && race->raceStarted && !race->raceCompleted && racing != nullptr) {
            racing->allocs += now - last;
            racing->wallSeconds += std::chrono::duration<double>(nowTime - lastTime).count();
            ++racing->steps;
        }
        last = AllocCounter::Count();
        lastTime = std::chrono::steady_clock::now();
    });
    game::TimeTrial::active = false;
    return result;
}

void Pass(Side& side, bool timeTrial, benchmark::State& state) {
    Racing racing;
    const game::RaceRunResult result = RaceAlone(timeTrial, LAPS, &racing);
    if (!result.ok || racing.steps == 0) return state.SkipWithError(result.error.c_str());
    side.best = std::max(side.best, racing.steps * 0.02 / racing.wallSeconds);
    if (side.allocsPerStep < 0.0) side.allocsPerStep = static_cast<double>(racing.allocs) / racing.steps;
}

void BM_TimeTrialAgainstPlainRace(benchmark::State& state) {
    FreshWorld();
    // The ghost the trial races: a lap driven before.
    RaceAlone(true, 1, nullptr);
    for (auto _ : state) {
        for (int pass = 0; pass < PASSES; ++pass) {
            Pass(plain, false, state);
            Pass(ghost, true, state);
        }
    }
    state.counters["plain_sim_per_wall"] = plain.best;
    state.counters["ghost_sim_per_wall"] = ghost.best;
    state.counters["ghost_cost_ratio"] = plain.best / ghost.best;
    state.counters["plain_allocs_per_step"] = plain.allocsPerStep;
    state.counters["ghost_allocs_per_step"] = ghost.allocsPerStep;
}
BENCHMARK(BM_TimeTrialAgainstPlainRace)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf(
        "\nThree laps of Harbour alone, best of %d passes each: plain race %.0f, with the ghost %.0f "
        "simulated s per wall s; the ghost costs %.3fx the plain race's time. Allocations per racing "
        "step: plain %.4f, ghost %.4f.\n",
        PASSES, plain.best, ghost.best, plain.best / ghost.best, plain.allocsPerStep, ghost.allocsPerStep);
    benchmark::Shutdown();
    return 0;
}

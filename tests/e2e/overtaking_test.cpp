// Whole 8-car races with and without the cars' traffic sense: with it, computer cars drive around the
// slower cars ahead, so the finishing order moves further from the grid order than in single file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/statistics.h"
#include "game/vehicle/check_surface.h"
#include "game/vehicle/race_link.h"
#include "race/race_fixture.h"

namespace {

using game::RaceRunner;
using game::RaceRunSettings;
using game::Statistics;

struct Outcome {
    std::vector<std::string> grid;    // names in running order at "GO!"
    std::vector<std::string> finish;  // names in finishing order
    bool ok = false;
};

// Pairs of racers whose order at the finish is the reverse of their order on the grid.
int OrderSwaps(const Outcome& o) {
    int swaps = 0;
    auto at = [&o](const std::string& name) {
        return std::find(o.finish.begin(), o.finish.end(), name) - o.finish.begin();
    };
    for (std::size_t i = 0; i < o.grid.size(); ++i)
        for (std::size_t j = i + 1; j < o.grid.size(); ++j)
            if (at(o.grid[i]) > at(o.grid[j])) ++swaps;
    return swaps;
}

class Overtaking : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }

    Outcome Race(std::uint64_t seed, bool trafficSense) {
        ResetStatics();
        RegisterScenes();
        RaceRunSettings s;
        s.track = "Harbour";
        s.raceType = "Circuit";
        s.opponents = 7;
        s.laps = 3;
        s.seed = seed;
        Outcome out;
        bool switchedOff = false;
        const game::RaceRunResult r = RaceRunner::Run(s, [&] {
            game::RaceManager* race = game::RaceManager::instance;
            if (race == nullptr || race->playerClone == nullptr) return;
            if (!trafficSense && !switchedOff) {
                std::vector<game::CheckSurface*> checks;
                engine::SceneManager::Active().FindComponents<game::CheckSurface>(checks, true);
                for (game::CheckSurface* c : checks) c->SetEnabled(false);
                switchedOff = true;
            }
            if (out.grid.empty() && game::RaceLink::raceStarted) {
                std::vector<Statistics*> all;
                engine::SceneManager::Active().FindComponents<Statistics>(all, true);
                std::sort(all.begin(), all.end(),
                          [](const Statistics* a, const Statistics* b) { return a->rank < b->rank; });
                for (const Statistics* st : all) out.grid.push_back(st->racerDetails.racerName);
            }
        });
        out.ok = r.ok;
        for (const game::RacerResult& racer : r.order) out.finish.push_back(racer.name);
        return out;
    }
};

TEST_F(Overtaking, TrafficSenseMovesTheFinishingOrderAwayFromTheGrid) {
    int before = 0, after = 0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const Outcome single = Race(seed, false);
        const Outcome sensed = Race(seed, true);
        ASSERT_TRUE(single.ok && sensed.ok);
        ASSERT_EQ(single.grid.size(), 8u);
        ASSERT_EQ(sensed.grid, single.grid);  // the same grid both times: only the driving differs
        const int a = OrderSwaps(single), b = OrderSwaps(sensed);
        std::printf("seed %llu: grid-to-finish order swaps %d without traffic sense, %d with it\n",
                    static_cast<unsigned long long>(seed), a, b);
        before += a;
        after += b;
    }
    EXPECT_GT(after, before);
}

}  // namespace

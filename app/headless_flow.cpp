// The whole trip without a window: boot -> menu -> race (the computer drives) -> results -> menu,
// pressed through by the screen autopilot. Prints the player's RESULT line with what the trip paid.

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "app/headless.h"
#include "content/boot_scene.h"
#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_manager.h"
#include "game/race/race_types.h"
#include "game/race/statistics.h"
#include "game/ui/screen_autopilot.h"

namespace app {
namespace {

using game::ScreenAutopilot;

// Longer than any race of the catalogue at the slowest pace, menus included.
constexpr double FLOW_TIME_LIMIT_SECONDS = 30.0 * 60.0;

// Stage files are numbered from 1: --stage 3 races "stage03".
std::string StageId(int number) { return fmt::format("stage{:02d}", number); }

game::Statistics* PlayerStatistics() {
    const game::RaceManager* race = game::RaceManager::instance;
    if (race == nullptr || race->playerClone == nullptr) return nullptr;
    return race->playerClone->GetComponent<game::Statistics>();
}

// What the player would read at the end: position, whether they finished, and their race time.
struct Outcome {
    bool known = false;
    int position = 0;
    std::string state;
    std::string time = "00:00:00";
};

Outcome ReadOutcome(int position) {
    Outcome outcome;
    outcome.known = true;
    outcome.position = position;
    const game::Statistics* stats = PlayerStatistics();
    outcome.state = stats != nullptr && stats->knockedOut ? "KnockedOut" : "Complete";
    if (stats != nullptr) outcome.time = game::RaceManager::FormatTime(stats->totalTimeCounter);
    return outcome;
}

// The computer takes the wheel of the player's car as soon as the race has put it on the grid, the way
// the headless race runner does.
void DriveForThePlayer(bool& handedOver) {
    const game::RaceManager* race = game::RaceManager::instance;
    if (handedOver || race == nullptr || race->playerClone == nullptr) return;
    if (auto* stats = race->playerClone->GetComponent<game::Statistics>()) {
        stats->AIMode();
        handedOver = true;
    }
}

// One frame's look at the race: drive, and notice the end of the race for the player.
void WatchRace(ScreenAutopilot& pilot, Outcome& outcome, bool& handedOver) {
    if (pilot.phase == ScreenAutopilot::Phase::Racing) {
        DriveForThePlayer(handedOver);
        const game::RaceManager* race = game::RaceManager::instance;
        if (race != nullptr && race->_raceState == game::RaceState::KnockedOut) {
            const game::Statistics* stats = PlayerStatistics();
            outcome = ReadOutcome(stats != nullptr ? stats->rank : 0);
            pilot.LeaveRace(outcome.position);
        }
    } else if (pilot.phase == ScreenAutopilot::Phase::Results && !outcome.known) {
        outcome = ReadOutcome(pilot.position);
    }
}

}  // namespace

int RunHeadlessFlow(const Options& options) {
    if (!options.autoplay) {
        std::fprintf(stderr,
                     "racer: the headless menu flow needs --autoplay (nobody else presses the screens)\n");
        return 2;
    }
    game::RaceManager::seedOverride = options.seed;
    if (!engine::SceneManager::LoadSceneNow(content::BOOT_SCENE)) {
        std::fprintf(stderr, "racer: the boot scene could not be loaded\n");
        return 1;
    }
    auto& pilot =
        engine::SceneManager::Persistent().CreateObject("ScreenAutopilot").AddComponent<ScreenAutopilot>();
    if (options.stage) pilot.stageId = StageId(*options.stage);

    Outcome outcome;
    bool handedOver = false;
    while (!pilot.Finished()) {
        if (engine::Time::GameTime() > FLOW_TIME_LIMIT_SECONDS) {
            std::fprintf(stderr,
                         "racer: the flow did not come back to the menu within %.0f simulated seconds\n",
                         FLOW_TIME_LIMIT_SECONDS);
            return 1;
        }
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
        WatchRace(pilot, outcome, handedOver);
    }
    if (pilot.phase == ScreenAutopilot::Phase::Failed) {
        std::fprintf(stderr, "racer: %s\n", pilot.failure.c_str());
        return 1;
    }
    std::printf("RESULT position=%d state=%s time=%s stars=%d coins=+%d xp=+%d\n", outcome.position,
                outcome.state.c_str(), outcome.time.c_str(), pilot.stars, pilot.coinsGained, pilot.pxGained);
    return 0;
}

}  // namespace app

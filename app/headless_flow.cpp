// The whole trip without a window: boot -> consent -> menu -> race (the computer drives) -> results ->
// menu, pressed through by the screen autopilot. Prints the player's RESULT line with what the trip paid.

#include <cstdio>

#include "app/headless.h"
#include "app/stop_signal.h"
#include "content/boot_scene.h"
#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_manager.h"
#include "game/ui/screen_autopilot.h"

namespace app {
namespace {

using game::ScreenAutopilot;

// Longer than any race of the catalogue at the slowest pace, menus included.
constexpr double FLOW_TIME_LIMIT_SECONDS = 30.0 * 60.0;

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
    if (options.stage) pilot.stageId = *options.stage;
    pilot.watchAds = options.watchAds;

    while (!pilot.Finished()) {
        if (engine::Time::GameTime() > FLOW_TIME_LIMIT_SECONDS) {
            std::fprintf(stderr,
                         "racer: the flow did not come back to the menu within %.0f simulated seconds\n",
                         FLOW_TIME_LIMIT_SECONDS);
            return 1;
        }
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
        if (StopSignal::Requested()) return StopSignal::Report("the menu flow", engine::Time::FrameCount());
    }
    if (pilot.phase == ScreenAutopilot::Phase::Failed) {
        std::fprintf(stderr, "racer: %s\n", pilot.failure.c_str());
        return 1;
    }
    std::printf("RESULT position=%d state=%s time=%s stars=%d coins=+%d xp=+%d", pilot.position,
                pilot.knockedOut ? "KnockedOut" : "Complete",
                game::RaceManager::FormatTime(pilot.raceTime).c_str(), pilot.stars, pilot.coinsGained,
                pilot.pxGained);
    if (options.watchAds)
        std::printf(" doubled_coins=+%d doubled_xp=+%d", pilot.doubledCoins, pilot.doubledPx);
    std::printf("\n");
    return 0;
}

}  // namespace app

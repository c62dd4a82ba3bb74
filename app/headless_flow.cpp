// The whole trip without a window: boot -> consent -> menu -> race (the computer drives) -> results ->
// menu, pressed through by the screen autopilot. Prints the player's RESULT line with what the trip paid.
// With --championship the trips go on from the menu through every stage of the season in order.

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/headless.h"
#include "app/stop_signal.h"
#include "content/boot_scene.h"
#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/autopilot/screen_autopilot.h"
#include "game/ui/tutorial_manager.h"
#include "platform/game_services.h"

namespace app {
namespace {

using game::ScreenAutopilot;

// Longer than any race of the catalogue at the slowest pace, menus included.
constexpr double FLOW_TIME_LIMIT_SECONDS = 30.0 * 60.0;
// A stage that earns no star is raced again, as a player would, this many times in all.
constexpr int STAGE_TRIES = 3;
constexpr int FLOW_FAILED = 1;
// A player stuck on a stage races the last stage won again for its coins until the next car is paid for;
// at most this many times for one car.
constexpr int MAX_SAVING_RACES = 40;
// The seeds of one run's races: the run's seed times this, plus the race's number.
constexpr std::uint64_t RACES_PER_SEED = 1000;

// Runs frames until the autopilot's trip ends; 0, or the exit status of a failed or stopped trip.
int RunTrip(ScreenAutopilot& pilot) {
    const double start = engine::Time::GameTime();
    while (!pilot.Finished()) {
        if (engine::Time::GameTime() - start > FLOW_TIME_LIMIT_SECONDS) {
            std::fprintf(stderr,
                         "racer: the flow did not come back to the menu within %.0f simulated seconds\n",
                         FLOW_TIME_LIMIT_SECONDS);
            return FLOW_FAILED;
        }
        engine::EngineLoop::Frame(HEADLESS_FRAME_SECONDS);
        if (StopSignal::Requested()) return StopSignal::Report("the menu flow", engine::Time::FrameCount());
    }
    if (pilot.phase == ScreenAutopilot::Phase::Failed) {
        std::fprintf(stderr, "racer: %s\n", pilot.failure.c_str());
        return FLOW_FAILED;
    }
    return 0;
}

void PrintRaceLine(const char* stage, const char* why, int count, const ScreenAutopilot& pilot) {
    std::printf("RACE stage=%s %s=%d car=%s bought=%s position=%d state=%s stars=%d coins=+%d wallet=%d\n",
                stage, why, count, pilot.car.c_str(), pilot.bought.empty() ? "-" : pilot.bought.c_str(),
                pilot.position, pilot.knockedOut ? "KnockedOut" : "Complete", pilot.stars, pilot.coinsGained,
                game::GuiManager::GetCoins());
    std::fflush(stdout);
}

bool Achieved(const char* name) {
    for (const platform::AchievementState& achievement : platform::GameServices::Achievements())
        if (achievement.name == name && achievement.unlocked) return true;
    return false;
}

// A climb in progress: the autopilot, the run's seed and the races so far.
struct Climb {
    ScreenAutopilot& pilot;
    std::uint64_t seed;
    int races = 0;
};

// One race of `stage`, the tank filled first as for a player who waits for the gas to come back; the
// line printed says whether it was a try at the stage or a race for the coins of a stage already won.
int RaceStage(Climb& climb, const game::StageInfo& stage, const char* why, int count) {
    game::GuiManager::SetGasAmount(game::GuiManager::maxGasAmount);
    // Each race its own seed, drawn from the run's, so a try again is not the same race again.
    game::RaceManager::seedOverride = climb.seed * RACES_PER_SEED + static_cast<std::uint64_t>(climb.races);
    climb.pilot.Restart(stage.id);
    if (const int status = RunTrip(climb.pilot)) return status;
    PrintRaceLine(stage.id.c_str(), why, count, climb.pilot);
    ++climb.races;
    return 0;
}

// Races `won` until the wallet pays for the next car; false when there is no car left to save up for.
bool SaveUpForNextCar(Climb& climb, const game::StageInfo& won, int& status) {
    const game::ItemInfo* next = ScreenAutopilot::NextCarToBuy();
    for (int race = 1; next != nullptr && race <= MAX_SAVING_RACES; ++race) {
        if (game::GuiManager::GetCoins() >= next->priceInCoins) return true;
        if ((status = RaceStage(climb, won, "saving", race)) != 0) return false;
    }
    return next != nullptr && game::GuiManager::GetCoins() >= next->priceInCoins;
}

// A new player first follows the tutorial, whose quick race is a race of the climb too; then each stage
// from the season screen, with a visit to the garage before each race. A stage that earns no star in
// three tries sends the player back to the last stage won to save up for the next car, then on again.
int RunChampionship(ScreenAutopilot& pilot, std::uint64_t seed) {
    Climb climb{pilot, seed};
    if (game::TutorialManager::GetCurrentState() != game::TutorialManager::states::completed) {
        pilot.Restart("");
        if (const int status = RunTrip(pilot)) return status;
        PrintRaceLine("tutorial", "try", 1, pilot);
        ++climb.races;
    }
    pilot.shopping = true;
    const game::StageInfo* won = nullptr;
    for (const auto& stage : game::GuiManager::Stages()) {
        for (int attempt = 1;; ++attempt) {
            if (const int status = RaceStage(climb, *stage, "try", attempt)) return status;
            if (pilot.stars > 0) break;
            if (attempt < STAGE_TRIES) continue;
            int status = 0;
            if (won == nullptr || !SaveUpForNextCar(climb, *won, status)) {
                if (status != 0) return status;
                std::printf("CHAMPIONSHIP won=no stopped=%s races=%d\n", stage->id.c_str(), climb.races);
                return FLOW_FAILED;
            }
            attempt = 0;  // three more tries in the car the savings buy
        }
        won = stage.get();
    }
    const bool season = Achieved("firstseason");
    std::printf("CHAMPIONSHIP won=yes firstseason=%s races=%d\n", season ? "yes" : "no", climb.races);
    return season ? 0 : FLOW_FAILED;
}

}  // namespace

int RunHeadlessFlow(const Options& options) {
    if (!options.autoplay && !options.keyDriver) {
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
    pilot.watchAds = options.watchAds;
    if (options.keyDriver) {
        // The autopilot still presses through the screens; the keys drive the race.
        pilot.driveForPlayer = false;
        game::RaceRunner::AddKeyDriver(options.reaction, options.missBrakeZones);
    }
    if (options.championship) return RunChampionship(pilot, options.seed);
    if (options.stage) pilot.stageId = *options.stage;

    if (const int status = RunTrip(pilot)) return status;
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

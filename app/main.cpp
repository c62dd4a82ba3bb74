// racer: the game in a window, or headless simulation runs (see --help).

#include <cstdio>

#include "app/headless.h"
#include "app/options.h"
#include "app/race_batch.h"
#include "app/stop_signal.h"
#include "content/dev_panel.h"
#include "content/scene_registry.h"
#include "engine/data_folder.h"
#include "engine/device.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/static_state.h"
#include "engine/time.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/serialization_manager.h"
#include "game/ui/tutorial_manager.h"
#include "game/race/time_trial.h"
#include "platform/notifications/local_notifications.h"
#ifdef RACER_HAVE_FRONTEND
#include "frontend/window_app.h"
#endif

namespace {

// A save the disk refuses is kept in memory and saved at the next chance; the player is told on screen
// rather than finding the reward gone at the next start.
void TellThePlayerWhenASaveIsRefused() {
    static int listener;
    game::SerializationManager::OnSaveRefused.Add(&listener, [] {
        game::MsgManager::SendMsg(
            game::SentencesReader::SentenceOr(game::SentenceId::SAVE_REFUSED,
                                              "Your progress could not be saved: the disk is full. The game "
                                              "keeps it and saves it as soon as it can."));
    });
}

// The last chance to save what the disk refused; what still does not fit is said, and fails the run.
int SaveWhatWasRefused(int code) {
    if (game::SerializationManager::SaveUnsaved()) return code;
    std::fprintf(stderr, "racer: the disk refused to save this run's progress; it is lost\n");
    return code == 0 ? 1 : code;
}

int RunWindowOrDemo(app::Options options) {
#ifdef RACER_HAVE_FRONTEND
    if (frontend::DisplayAvailable()) {
        frontend::WindowConfig config;
        config.width = options.width;
        config.height = options.height;
        config.fullscreen = options.fullscreen;
        config.screenshotPath = options.screenshot;
        config.screenshotAfter = options.screenshotAfter;
        config.autoplay = options.autoplay;
        config.watchAds = options.watchAds;
        config.races = options.races.value_or(1);
        config.seed = options.seed;
        // A stage in the window is raced the player's way, from the season screen.
        if (options.stage) {
            config.stage = *options.stage;
            config.autoplay = true;
        }
        // A player at the desktop also sees the game's notifications outside its window; screenshot
        // and autoplay runs are checks, not players.
        platform::LocalNotifications::SetDesktopDelivery(options.screenshot.empty() && !options.autoplay);
        config.race = options.race;
        if (!options.track.empty()) config.track = options.track;
        config.raceType = options.raceType;
        config.opponents = options.opponents;
        config.laps = options.laps;
        config.playerCar = options.playerCar;
        if (options.timeTrial) {
            config.race = true;
            config.opponents = 0;
            config.raceType = "Circuit";
            if (options.mirror) config.track += game::TimeTrial::MIRROR_SUFFIX;
            game::TimeTrial::active = true;
        }
        config.stopRequested = app::StopSignal::Requested;
        const int code = frontend::RunWindow(config);
        return app::StopSignal::Requested() ? app::StopSignal::Report("the window", engine::Time::FrameCount())
                                            : code;
    }
#endif
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "racer: --screenshot needs a display (try xvfb-run)\n");
        return 1;
    }
    std::printf("No display: running a headless demo race\n");
    app::StopSignal::Install();
    options.race = true;
    options.autoplay = true;
    return app::RunHeadlessRace(options);
}

// Everything after the command line is read and the data folder is ours.
int RunOne(const app::Options& options) {
    // Each run, a balancing run's later races too, starts from a fresh process's static state, then sets
    // itself up; the boot scene then keeps what was set.
    engine::StaticState::ResetAll();
    TellThePlayerWhenASaveIsRefused();
    engine::Log::SetFile(engine::DataFolder::File("log.txt"));
    engine::EngineLoop::Reset(options.seed);
    content::EnableDeveloperPanel(options.dev);
    content::RegisterScenes();
    if (options.pastTutorial) game::TutorialManager::SetCurrentState(game::TutorialManager::states::completed);

    if (!options.uiScript.empty()) return app::RunHeadlessScript(options);
    // A time trial with a screenshot is one in the window: the picture of the ghost and its splits.
    if (options.timeTrial && options.screenshot.empty()) return app::RunHeadlessTimeTrial(options);
    // A race with a screenshot is a race in the window: the picture of a mode in play.
    const bool raceInWindow = options.race && !options.headless && !options.screenshot.empty();
    if ((options.race && !raceInWindow) || (options.headless && options.demo)) {
        app::Options race = options;
        race.race = true;
        if (options.demo) race.autoplay = true;
        return app::RunHeadlessRace(race);
    }
    // A stage with a screenshot is raced in the window: the picture of a stage in play or of its results.
    const bool stageInWindow = options.stage && !options.headless && !options.screenshot.empty();
    if (options.quickRace || (options.stage && !stageInWindow) || options.championship)
        return app::RunHeadlessFlow(options);
    if (options.headless) {
        app::Options boot = options;
        if (boot.frames < 0) boot.frames = 1;
        return app::RunBootFrames(boot);
    }
    return RunWindowOrDemo(options);
}

// A balancing run races each of its races as a single run with its options would.
int Run(const app::Options& options) {
    if (options.racesFrom.empty() && !options.seeds) return RunOne(options);
    return app::RunRaceBatch(options, [](const app::Options& race) { return SaveWhatWasRefused(RunOne(race)); });
}

}  // namespace

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "racer: %s\nTry 'racer --help'.\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    if (options.dataDir) engine::DataFolder::SetPath(*options.dataDir);
    if (const std::string why = engine::DataFolder::Unusable(); !why.empty()) {
        std::fprintf(stderr, "racer: %s\n", why.c_str());
        return options.dataDir ? 2 : 1;
    }
    if (!options.language.empty()) engine::Device::SetLanguageChoice(options.language);
    if (!engine::DataFolder::Claim()) return 3;
    // Every run, the window's too, stops at the end of a frame with its saves written. Installed before
    // SDL starts, which then leaves the signals to us.
    app::StopSignal::Install();
    const int code = SaveWhatWasRefused(Run(options));
    // The scenes close while the engine's hubs still stand: their components stop sounds and let go of
    // the mixer on the way out, which the hubs' own destruction at exit would leave to chance.
    engine::SceneManager::Reset();
    return code;
}

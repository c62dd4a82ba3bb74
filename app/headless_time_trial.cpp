// --time-trial: the player's car alone on a track against the ghost of its best lap there, the computer
// at the wheel; one line a timed gate and a lap, then the best lap and the ghost's file.
#include <cstdio>
#include <string>

#include "app/headless.h"
#include "app/stop_signal.h"
#include "content/boot_scene.h"
#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/scene_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/ghost_file.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/race/time_trial.h"
#include "game/settings/new_control_tutorial_manager.h"

namespace app {

namespace {

// The plus in the format prints the sign either way, so a split reads +0.35 when slower than the
// ghost and -0.35 when faster.
std::string SignedSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f", seconds);
    return text;
}

// Prints what the race announces, as it happens.
class TrialPrinter {
public:
    // The events are static and keep this object's address, so the destructor has to take both
    // handlers off again; a copy would not be registered, which is why copying is deleted.
    TrialPrinter() {
        game::TimeTrial::OnSplit.Add<&TrialPrinter::Split>(this);
        game::TimeTrial::OnLapTimed.Add<&TrialPrinter::Lap>(this);
    }
    ~TrialPrinter() {
        game::TimeTrial::OnSplit.Remove<&TrialPrinter::Split>(this);
        game::TimeTrial::OnLapTimed.Remove<&TrialPrinter::Lap>(this);
    }
    TrialPrinter(const TrialPrinter&) = delete;
    TrialPrinter& operator=(const TrialPrinter&) = delete;

    // Read after the run for the closing line; it stays 0 when no lap was timed.
    float best = 0.0f;

private:
    void Split(const game::TimeTrialSplit& split) {
        // lap_ counts finished laps, so the lap being driven is lap_ + 1; gates are counted from 0
        // and printed from 1. The temporary strings live until the printf ends, which keeps their
        // c_str() pointers valid.
        std::printf("SPLIT lap=%d gate=%zu time=%s ghost=%s\n", lap_ + 1, split.gate + 1,
                    game::RaceManager::FormatTime(split.lapSeconds).c_str(),
                    split.hasGhost ? SignedSeconds(split.delta).c_str() : "none");
    }
    void Lap(const game::TimeTrialLapTime& lap) {
        ++lap_;
        best = lap.bestSeconds;
        std::printf(
            "LAP %d time=%s best=%s ghost=%s\n", lap_, game::RaceManager::FormatTime(lap.lapSeconds).c_str(),
            game::RaceManager::FormatTime(lap.bestSeconds).c_str(), lap.newGhost ? "replaced" : "kept");
    }

    int lap_ = 0;
};

}  // namespace

int RunHeadlessTimeTrial(const Options& options) {
    const std::string track = options.track.empty() ? "Harbour" : options.track;
    game::RaceRunSettings settings;
    // Only the settings get the mirror suffix; `track` stays plain because the ghost's file name
    // is built from the name and the mirror flag separately.
    settings.track = track + (options.mirror ? std::string(game::TimeTrial::MIRROR_SUFFIX) : "");
    settings.raceType = "Circuit";
    settings.opponents = 0;
    settings.laps = options.laps;
    // The command line's car comes first, then the item selected in the save; with neither, the
    // default in the settings stands.
    if (!options.playerCar.empty()) {
        settings.playerCar = options.playerCar;
    } else if (const game::ItemInfo* selected = game::GuiManager::GetSelectedItem();
               selected != nullptr && !selected->key.empty()) {
        settings.playerCar = selected->key;
    }
    settings.autoplay = true;
    settings.seed = options.seed;
    settings.frameSeconds = HEADLESS_FRAME_SECONDS;
    settings.stopRequested = StopSignal::Requested;
    game::NewControlTutorialManager::nobodyAtTheControls = true;
    std::printf("Time trial: %s, %d laps, car %s, seed %llu\n", settings.track.c_str(), settings.laps,
                settings.playerCar.c_str(), static_cast<unsigned long long>(settings.seed));

    content::BuildTranslationTable(engine::SceneManager::Persistent());
    // The flag is static, so it is set just for the run and cleared before the first return below.
    game::TimeTrial::active = true;
    TrialPrinter printer;
    const game::RaceRunResult result = game::RaceRunner::Run(settings);
    game::TimeTrial::active = false;
    if (result.stopped) return StopSignal::Report("the time trial", result.frames);
    if (!result.ok) {
        std::fprintf(stderr, "racer: time trial failed: %s\n", result.error.c_str());
        return 1;
    }
    // The exit code follows the ghost's file: a race that ran to its end still returns 1 when no
    // such file is in the data folder.
    const std::string ghost = game::GhostFile::NameFor(track, options.mirror, settings.playerCar);
    const bool kept = !ghost.empty() && engine::FileIo::Exists(engine::DataFolder::File(ghost));
    std::printf("TIMETRIAL time=%s best=%s ghost=%s\n",
                game::RaceManager::FormatTime(result.playerTime).c_str(),
                game::RaceManager::FormatTime(printer.best).c_str(), kept ? ghost.c_str() : "none");
    return kept ? 0 : 1;
}

}  // namespace app

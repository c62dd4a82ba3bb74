#include <cstdio>
#include <optional>

#include "app/headless.h"
#include "app/lap_report.h"
#include "app/race_trace.h"
#include "app/stop_signal.h"
#include "content/boot_scene.h"
#include "content/track_builder.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "game/ui/player_level_setter.h"

namespace app {

namespace {

// The grid of the track decides how many computer cars fit beside the player; empty when they fit (or the
// track is unknown, which the race itself reports).
std::string CheckGrid(const std::string& trackName, int opponents) {
    const auto track = content::LoadTrack(trackName);
    // The player takes one slot, hence the strict comparison: on a grid of 8, 7 opponents pass and
    // 8 are refused with "at most 7".
    if (!track || opponents < track->gridSlots) return {};
    return "--opponents must be at most " + std::to_string(track->gridSlots - 1) + " on " + trackName +
           ", whose grid has " + std::to_string(track->gridSlots) + " slots, not " +
           std::to_string(opponents);
}

const game::StageInfo* FindStage(const std::string& id) {
    for (const auto& stage : game::GuiManager::Stages())
        if (stage->id == id) return stage.get();
    return nullptr;
}

// A season stage raced as its launch sets it up (track, mode, field, laps, rival pace), whether it is
// open or not, against the computer drivers of the player's level; the result is recorded as a launch's.
bool SetUpStage(const std::string& id, game::RaceRunSettings& settings) {
    const game::StageInfo* stage = FindStage(id);
    if (stage == nullptr) return false;
    settings.track = stage->sceneName;
    settings.raceType = game::StageInfo::ModeName(stage->mode);
    settings.opponents = stage->opponents;
    settings.laps = stage->laps;
    settings.stage = stage;
    engine::Prefs::SetString(game::PlayerLevelSetter::DIFFICULTY_KEY,
                             std::string(game::PlayerLevelSetter::DifficultyForLevel(
                                 game::GuiManager::GetPlayerLevel())));
    return true;
}

}  // namespace

int RunHeadlessRace(const Options& options) {
    game::RaceRunSettings settings;
    settings.track = options.track.empty() ? "Harbour" : options.track;
    settings.raceType = options.raceType;
    settings.opponents = options.opponents;
    settings.laps = options.laps;
    if (options.stage && !SetUpStage(*options.stage, settings)) {
        std::fprintf(stderr, "racer: there is no stage '%s' in resources/Stages\n", options.stage->c_str());
        return 2;
    }
    if (const std::string error = CheckGrid(settings.track, settings.opponents); !error.empty()) {
        std::fprintf(stderr, "racer: %s\n", error.c_str());
        return 2;
    }
    // Like a launch: the garage's selected car unless the command line names one.
    if (!options.playerCar.empty()) {
        settings.playerCar = options.playerCar;
    } else if (const game::ItemInfo* selected = game::GuiManager::GetSelectedItem();
               selected != nullptr && !selected->key.empty()) {
        settings.playerCar = selected->key;
    }
    settings.autoplay = options.autoplay && !options.keyDriver;
    settings.keyDriver = options.keyDriver;
    settings.reactionSeconds = options.reaction;
    settings.missBrakeZones = options.missBrakeZones;
    // No one will answer a tutorial hint in this race.
    game::NewControlTutorialManager::nobodyAtTheControls = true;
    settings.seed = options.seed;
    settings.frameSeconds = HEADLESS_FRAME_SECONDS;
    settings.stopRequested = StopSignal::Requested;

    std::printf("Race: %s, %s, %d opponents, %d laps, car %s, seed %llu%s\n", settings.track.c_str(),
                settings.raceType.c_str(), settings.opponents, settings.laps, settings.playerCar.c_str(),
                static_cast<unsigned long long>(settings.seed),
                settings.autoplay ? ", autoplay" : settings.keyDriver ? ", key driver" : "");
    RaceTrace trace;
    if (std::string error; !options.trace.empty() && !trace.Open(options.trace, error)) {
        std::fprintf(stderr, "racer: %s\n", error.c_str());
        return 1;
    }
    std::optional<LapReport> report;
    if (options.lapReport) report.emplace();
    // No boot scene runs before this race: its texts (the failure titles, the race messages) come from
    // the same table a played race reads.
    content::BuildTranslationTable(engine::SceneManager::Persistent());
    const game::RaceRunResult result = game::RaceRunner::Run(settings, [&trace, &report] {
        trace.Sample();
        if (report) report->Sample();
    });
    const bool traced = trace.Close();
    if (result.stopped) return StopSignal::Report("the race", result.frames);
    if (!traced) std::fprintf(stderr, "racer: the trace '%s' is incomplete\n", options.trace.c_str());
    if (result.refused) {
        std::fprintf(stderr, "racer: %s\n", result.error.c_str());
        return 2;
    }
    if (!result.ok) {
        std::fprintf(stderr, "racer: race failed: %s\n", result.error.c_str());
        return 1;
    }
    for (const game::RacerResult& racer : result.order)
        std::printf("%s\n", game::RaceRunner::Describe(racer).c_str());
    std::printf("RESULT position=%d state=%s time=%s\n", result.playerPosition, result.playerState.c_str(),
                game::RaceManager::FormatTime(result.playerTime).c_str());
    if (report) std::printf("\n%s", report->Format().c_str());
    return traced ? 0 : 1;
}

}  // namespace app

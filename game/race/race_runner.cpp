/*
 * Takes one race from settings to a ranked result. Run first turns down settings it cannot race,
 * then writes the preferences, loads the track and steps the engine until an end condition breaks
 * the loop. The list of watched racers links the loop to the ranking: the loop fills it once and
 * numbers the knock-outs in it, and the ranking reads the same Statistics afterwards, so the
 * racers must still exist then. A failure inside the loop only sets the error and breaks, so the
 * order reached so far is still reported.
 */
#include "game/race/race_runner.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/engine_loop.h"
#include "engine/file_io.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_manager.h"
#include "game/race/race_manager.h"
#include "game/race/key_driver.h"
#include "game/race/race_types.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "game/vehicle/car_template_check.h"

namespace game {

namespace {

constexpr float SECONDS_PER_LAP_LIMIT = 240.0f;  // a lap this slow means the race is stuck
constexpr float START_ALLOWANCE = 60.0f;         // countdown and a margin

// One racer under observation. The knock-out order is kept here because the loop works it out by
// noticing, frame by frame, whose flag has newly been set.
struct Watch {
    Statistics* stats = nullptr;
    bool wasOut = false;
    int outOrder = 0;  // order of knock-out, 1 = first out
};

// Grid slots of the loaded track scene; a scene without a race controller has none to count, and its
// own error comes from the first frame.
int GridSlots() {
    const RaceManager* race = RaceManager::instance;
    // The largest int lets the caller's slot check pass, so the run goes on to the first frame and
    // reports the missing controller there.
    if (race == nullptr || race->spawnpointContainer == nullptr) return std::numeric_limits<int>::max();
    std::vector<engine::SceneObject*> slots;
    race->spawnpointContainer->CollectDescendants(slots);
    return static_cast<int>(slots.size());
}

}  // namespace

KeyDriver& RaceRunner::AddKeyDriver(float reactionSeconds, bool missBrakeZones) {
    auto& driver = engine::SceneManager::Persistent().CreateObject("KeyDriver").AddComponent<KeyDriver>();
    driver.reactionSeconds = reactionSeconds;
    driver.ignoreBrakePrompt = missBrakeZones;
    return driver;
}

// Has to run before the track scene is loaded, so that the scene starts with these values in
// place.
void RaceRunner::WriteRacePreferences(const RaceRunSettings& settings) {
    engine::Prefs::SetString("PlayerVehicle", settings.playerCar);
    engine::Prefs::SetString("RaceType", settings.raceType);
    engine::Prefs::SetInt("Opponents", settings.opponents);
    engine::Prefs::SetInt("Laps", settings.laps);
    engine::Prefs::SetString("TrackName", settings.track);
    // A race set up from the command line belongs to no stage: it is paid and recorded like a quick race.
    StageManager::currentStage = settings.stage;
    // Derived from the stage pointer, so the two statics cannot disagree: no stage means a quick
    // race.
    StageManager::isQuickRace = settings.stage == nullptr;
}

std::string RaceRunner::Describe(const RacerResult& r) {
    const char* state = r.finished ? "Complete" : r.knockedOut ? "KnockedOut" : "Running";
    return std::to_string(r.position) + ". " + r.name + " (" + r.vehicle + ") " + state + " " +
           RaceManager::FormatTime(r.totalTime) + " laps=" + std::to_string(r.lapsCompleted) +
           // A speed-trap racer's score: the km/h read at every trap passed, added up.
           (r.speedRecord > 0.0f
                ? " trapSpeedSum=" + std::to_string(static_cast<int>(r.speedRecord)) + "km/h"
                : "");
}

RaceRunResult RaceRunner::Run(const RaceRunSettings& settings, const std::function<void()>& afterFrame) {
    RaceRunResult result;
    RaceType type{};
    if (!ParseRaceType(settings.raceType, type)) {
        result.error = "unknown race type '" + settings.raceType + "'";
        return result;
    }
    // The name is checked before it becomes part of a resource path. One that fails is reported
    // just like a template that does not exist.
    const auto car = engine::FileIo::IsPlainName(settings.playerCar)
                         ? engine::Resources::LoadJson("PlayerVehicles/" + settings.playerCar)
                         : std::nullopt;
    if (!car) {
        result.error = "no car template '" + settings.playerCar + "' under PlayerVehicles";
        return result;
    }
    if (const std::string problem = CarTemplateCheck::Problem(*car); !problem.empty()) {
        result.error =
            "the car template PlayerVehicles/" + settings.playerCar + ".json cannot race: " + problem;
        return result;
    }
    if (!engine::SceneManager::Has(settings.track)) {
        result.error = "no track scene named '" + settings.track + "'";
        return result;
    }
    // Everything above only checks, so settings turned down there leave the preferences, the
    // current stage and the seed as they were.
    WriteRacePreferences(settings);
    RaceManager::seedOverride = settings.seed;
    int reportedPosition = 0;
    // Only the address of this local matters: it identifies the listener when it is removed. The
    // listener writes to a local by reference, so each return below takes it off first.
    const int token = 0;
    GuiManager::OnEndGame.Add(&token,
                              [&reportedPosition](int position, int) { reportedPosition = position; });

    if (!engine::SceneManager::LoadSceneNow(settings.track)) {
        GuiManager::OnEndGame.Remove(&token);
        result.error = "the track scene '" + settings.track + "' could not be loaded";
        return result;
    }
    // The player needs a slot too: 8 slots take 7 opponents. The count is possible only now,
    // because the slots belong to the loaded scene.
    if (const int slots = GridSlots(); settings.opponents + 1 > slots) {
        GuiManager::OnEndGame.Remove(&token);
        result.error = "the track '" + settings.track + "' has " + std::to_string(slots) +
                       " grid slots: at most " + std::to_string(std::max(0, slots - 1)) + " opponents, not " +
                       std::to_string(settings.opponents);
        result.refused = true;
        return result;
    }
    // For 3 laps the default is 60 + 240 * 3 = 780 s, and for a lap knock-out 60 + 240 * 3 * 3 =
    // 2220 s. A lap count below one is taken as one.
    const float limit = settings.timeLimitSeconds > 0.0f
                            ? settings.timeLimitSeconds
                            : START_ALLOWANCE + SECONDS_PER_LAP_LIMIT *
                                                    static_cast<float>(std::max(1, settings.laps)) *
                                                    (type == RaceType::LapKnockout ? 3.0f : 1.0f);
    KeyDriver* keys = settings.keyDriver ? &AddKeyDriver(settings.reactionSeconds, settings.missBrakeZones) : nullptr;
    std::vector<Watch> watched;
    bool handedToComputer = false;
    int knockouts = 0;
    // Negative means the player is still racing; afterwards it holds the simulated time at which
    // the player finished or was knocked out.
    double playerDoneAt = -1.0;
    double simulated = 0.0;
    while (true) {
        engine::EngineLoop::Frame(settings.frameSeconds);
        ++result.frames;
        simulated += settings.frameSeconds;
        if (afterFrame) afterFrame();
        if (settings.stopRequested && settings.stopRequested()) {
            result.stopped = true;
            result.error = "stopped before the race ended";
            break;
        }
        // Read again after each frame instead of being kept, as a frame may change which
        // controller is current.
        RaceManager* race = RaceManager::instance;
        if (race == nullptr) {
            result.error = "the track scene has no race controller";
            break;
        }
        // Waits for the player's car, then takes the list once. Racers that appear later are not
        // watched and do not show up in the result.
        if (watched.empty() && race->playerClone != nullptr) {
            std::vector<Statistics*> all;
            engine::SceneManager::Active().FindComponents<Statistics>(all, true);
            for (Statistics* s : all) watched.push_back({s, false, 0});
        }
        // The flag is set only once the car's Statistics has been found, so a car without it yet
        // is tried again on the next frame.
        if (settings.autoplay && !handedToComputer && race->playerClone != nullptr) {
            if (auto* stats = race->playerClone->GetComponent<Statistics>()) {
                stats->AIMode();
                handedToComputer = true;
            }
        }
        // Each knock-out is numbered once, in the frame where it is first seen. Two in the same
        // frame are numbered in list order.
        for (Watch& w : watched)
            if (!w.wasOut && w.stats->knockedOut) w.wasOut = true, w.outOrder = ++knockouts;

        const Statistics* player =
            race->playerClone != nullptr ? race->playerClone->GetComponent<Statistics>() : nullptr;
        if (player != nullptr && playerDoneAt < 0.0 && (player->finishedRace || player->knockedOut))
            playerDoneAt = simulated;
        // The empty test is needed because all_of is true for an empty list, which would count the
        // race as done before the cars exist.
        const bool everyoneDone =
            !watched.empty() && std::all_of(watched.begin(), watched.end(), [](const Watch& w) {
                return w.stats->finishedRace || w.stats->knockedOut;
            });
        if (everyoneDone && playerDoneAt >= 0.0) break;
        // Not an error: with a grace of 150 s and a player done at 200 s, the run ends once 350 s
        // is passed, and racers still driving are listed as running.
        if (playerDoneAt >= 0.0 && simulated - playerDoneAt > settings.othersGraceSeconds) break;
        // The limit applies only until the player is done; after that the grace period decides.
        // The message names each racer still going, with lap, node and whole-number position, to
        // show where it got stuck.
        if (playerDoneAt < 0.0 && simulated > limit) {
            result.error = "the race did not end within " + std::to_string(static_cast<int>(limit)) +
                           " s of simulated time; still running:";
            for (const Watch& w : watched) {
                const Statistics& s = *w.stats;
                if (s.finishedRace || s.knockedOut) continue;
                const engine::Vector3 p = s.GetTransform().Position();
                result.error += " " + s.racerDetails.racerName + " in " + s.racerDetails.vehicleName +
                                " (lap " + std::to_string(s.lap) +
                                ", node " + std::to_string(s.currentNodeNumber) + ", at " +
                                std::to_string(static_cast<int>(p.x)) + " " +
                                std::to_string(static_cast<int>(p.y)) + " " +
                                std::to_string(static_cast<int>(p.z)) + ")";
            }
            break;
        }
        // Without a player car the list stays empty and neither normal ending can be reached, so
        // this ends the run well before the full default limit.
        if (race->playerClone == nullptr && simulated > START_ALLOWANCE) {
            result.error = "no player car was spawned (see the log)";
            break;
        }
    }
    result.simulatedSeconds = static_cast<float>(simulated);
    GuiManager::OnEndGame.Remove(&token);
    // The driver lives in the persistent scene, so it would otherwise stay on into the next race.
    if (keys != nullptr) engine::SceneManager::Persistent().Destroy(keys->Object());

    // Finishing order: the running order of the racers not knocked out (finished racers lead it, in the
    // order they finished), then the knocked-out racers, the last one out first.
    std::vector<const Watch*> order;
    for (const Watch& w : watched)
        if (!w.stats->knockedOut) order.push_back(&w);
    // A rank of zero or less counts as unranked and sorts as 1000, behind the ranked racers. The
    // stable sort leaves equal ranks in the order they were found.
    std::stable_sort(order.begin(), order.end(), [](const Watch* a, const Watch* b) {
        const int ra = a->stats->rank > 0 ? a->stats->rank : 1000;
        const int rb = b->stats->rank > 0 ? b->stats->rank : 1000;
        return ra < rb;
    });
    std::vector<const Watch*> out;
    for (const Watch& w : watched)
        if (w.stats->knockedOut) out.push_back(&w);
    // Later knock-outs place higher: racers out first, second and third are listed third, second,
    // first.
    std::stable_sort(out.begin(), out.end(),
                     [](const Watch* a, const Watch* b) { return a->outOrder > b->outOrder; });
    order.insert(order.end(), out.begin(), out.end());
    for (const Watch* w : order) {
        const Statistics& s = *w->stats;
        RacerResult r;
        r.name = s.racerDetails.racerName;
        r.vehicle = s.racerDetails.vehicleName;
        r.player = s.Object().CompareTag("Player");
        r.finished = s.finishedRace;
        r.knockedOut = s.knockedOut;
        // The lap counter names the lap being driven, so lap 4 means 3 completed; the clamp keeps
        // a counter of 0 from giving -1.
        r.lapsCompleted = std::max(0, s.lap - 1);
        r.totalTime = s.totalTimeCounter;
        r.speedRecord = s.speedRecord;
        r.position = static_cast<int>(result.order.size()) + 1;
        if (r.player) {
            result.playerState = r.knockedOut ? "KnockedOut" : r.finished ? "Complete" : "Running";
            result.playerTime = r.totalTime;
            // The place announced by the end-of-race event wins. It stays 0 if the event never
            // came, and then the place computed here is used.
            result.playerPosition = reportedPosition > 0 ? reportedPosition : r.position;
        }
        result.order.push_back(std::move(r));
    }
    // An error from the loop is kept. This also catches a list without a racer tagged as the
    // player, where the state is still empty.
    if (result.error.empty() && result.playerState != "Complete" && result.playerState != "KnockedOut")
        result.error = "the player's race did not end";
    result.ok = result.error.empty();
    return result;
}

}  // namespace game

#pragma once
// What the race rules announce to the components above them. The race screen, the race sound, the
// cameras and the racers' driver controls listen (subscribing when enabled, leaving when disabled); the
// rules never hold them. Each event is raised at the very moment the rules act, so listeners see the
// race in the same frame and order as before. Raising with nobody listening does nothing.

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/static_state.h"
#include "game/race/checkpoint.h"
#include "game/race/race_types.h"

namespace engine {
class SceneObject;
}

namespace game {

class Statistics;

// Why a racer left the race before the finish.
enum class OutReason { Eliminated, KnockedOut, TimedOut };
// The moments of the start at which music may begin; the sound decides which one it waits for.
enum class MusicCue { CountdownBegins, RaceStarts };
// The views the race asks for: the grid before the start, the player's car from the countdown on.
enum class CameraCue { StartingGrid, Player };
// Who drives a racer from now on.
enum class Driver { Computer, Nobody };

// The end of the player's race, as the race screen shows it.
struct RaceResult {
    int position = 0;
    // The race framework's own per-position rewards; empty when the position earned none.
    std::string currencyText, vehicleText, trackText;
};

class RaceEvents {
public:
    RaceEvents() = delete;

    // Countdown steps are the numbers shown (3, 2, 1), then these two.
    static constexpr int COUNTDOWN_GO = 0;
    static constexpr int COUNTDOWN_OVER = -1;

    static inline engine::Event<RaceState> OnRaceStateChanged;
    // The racers on the grid have changed (after spawning).
    static inline engine::Event<> OnStandingsChanged;
    static inline engine::Event<int> OnCountdownStep;
    static inline engine::Event<MusicCue> OnMusicCue;
    static inline engine::Event<CameraCue> OnCameraCue;
    // A short race message: text, seconds shown, colour.
    static inline engine::Event<std::string_view, float, engine::Color> OnRaceInfo;
    // The player's car has registered a timed checkpoint or a speed trap.
    static inline engine::Event<Checkpoint::CheckpointType> OnPlayerCheckpoint;
    // A car has been put on the grid; true for the player's car. Raised while the car is being built,
    // so components added by a listener start with the car.
    static inline engine::Event<engine::SceneObject&, bool> OnRacerSpawned;
    // A marker (pointer or name tag) has been built from its template to follow a racer.
    static inline engine::Event<engine::SceneObject&, engine::SceneObject&> OnMarkerBuilt;
    static inline engine::Event<engine::SceneObject&, Driver> OnDriverChanged;
    static inline engine::Event<const Statistics&, OutReason> OnRacerOut;
    // A racer is being put back on the circuit (a wall, a fall, the player's key).
    static inline engine::Event<const engine::SceneObject&> OnRacerRespawned;
    static inline engine::Event<const RaceResult&> OnPlayerFinished;
    // The player's new best lap on this track (seconds) has just been written to the preferences.
    static inline engine::Event<float> OnTrackBestSaved;

    static void CallRaceStateChanged(RaceState state) { OnRaceStateChanged.Raise(state); }
    static void CallStandingsChanged() { OnStandingsChanged.Raise(); }
    static void CallCountdownStep(int step) { OnCountdownStep.Raise(step); }
    static void CallMusicCue(MusicCue cue) { OnMusicCue.Raise(cue); }
    static void CallCameraCue(CameraCue cue) { OnCameraCue.Raise(cue); }
    static void CallRaceInfo(std::string_view text, float seconds, engine::Color color) {
        OnRaceInfo.Raise(text, seconds, color);
    }
    static void CallPlayerCheckpoint(Checkpoint::CheckpointType type) { OnPlayerCheckpoint.Raise(type); }
    static void CallRacerSpawned(engine::SceneObject& car, bool player) { OnRacerSpawned.Raise(car, player); }
    static void CallMarkerBuilt(engine::SceneObject& marker, engine::SceneObject& racer) {
        OnMarkerBuilt.Raise(marker, racer);
    }
    static void CallDriverChanged(engine::SceneObject& racer, Driver driver) {
        OnDriverChanged.Raise(racer, driver);
    }
    static void CallRacerOut(const Statistics& racer, OutReason reason) { OnRacerOut.Raise(racer, reason); }
    static void CallRacerRespawned(const engine::SceneObject& racer) { OnRacerRespawned.Raise(racer); }
    static void CallPlayerFinished(const RaceResult& result) { OnPlayerFinished.Raise(result); }
    static void CallTrackBestSaved(float seconds) { OnTrackBestSaved.Raise(seconds); }

    // Tests only: listeners leave with their scene otherwise.
    static void Reset() {
        OnRaceStateChanged.Clear();
        OnStandingsChanged.Clear();
        OnCountdownStep.Clear();
        OnMusicCue.Clear();
        OnCameraCue.Clear();
        OnRaceInfo.Clear();
        OnPlayerCheckpoint.Clear();
        OnRacerSpawned.Clear();
        OnMarkerBuilt.Clear();
        OnDriverChanged.Clear();
        OnRacerOut.Clear();
        OnRacerRespawned.Clear();
        OnPlayerFinished.Clear();
        OnTrackBestSaved.Clear();
    }
};

inline const engine::StaticState::Registrar raceEventsReset{"RaceEvents", &RaceEvents::Reset};

}  // namespace game

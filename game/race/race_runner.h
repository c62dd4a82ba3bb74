#pragma once
// Runs one race without a window, through the same frame loop the window uses: writes the race
// preferences as a launch would, loads the track scene, lets the computer drive the player's car when
// asked, steps fixed frames until every racer is done (or a limit of simulated time is reached), and
// reports the finishing order. Used by `racer --headless --race`, the demo, the tests and the benchmark.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class KeyDriver;
class StageInfo;

struct RaceRunSettings {
    std::string track = "Harbour";
    std::string raceType = "Circuit";
    int opponents = 7;
    int laps = 3;
    std::string playerCar = "Rookie";
    bool autoplay = true;
    // Instead of the computer, a keyboard player drives (KeyDriver): side keys and the brake prompt only,
    // reacting `reactionSeconds` late; `missBrakeZones` leaves every brake prompt unanswered.
    bool keyDriver = false;
    float reactionSeconds = 0.25f;
    bool missBrakeZones = false;
    std::uint64_t seed = 1;
    float frameSeconds = 0.02f;
    // Simulated seconds before the race counts as stuck; 0 picks one from the laps.
    float timeLimitSeconds = 0.0f;
    // After the player is done, how long the others may take to finish (simulated seconds).
    float othersGraceSeconds = 150.0f;
    // A season stage to race as its launch would (recorded at the end); none: a race of no stage, paid and
    // recorded like a quick race.
    const StageInfo* stage = nullptr;
    // Asked after every frame; true ends the run there, with `stopped` set in the result.
    std::function<bool()> stopRequested;
};

struct RacerResult {
    std::string name;
    std::string vehicle;
    bool player = false;
    bool finished = false;
    bool knockedOut = false;
    int lapsCompleted = 0;
    float totalTime = 0.0f;    // seconds raced (until finish or knock-out)
    float speedRecord = 0.0f;  // km/h summed at the speed traps
    int position = 0;          // 1-based, in the finishing order
};

struct RaceRunResult {
    bool ok = false;
    std::string error;               // why the run failed, when it did
    bool refused = false;            // the settings ask for more than the track holds (no race was run)
    std::vector<RacerResult> order;  // finishing order
    int playerPosition = 0;          // as the race reported it to the player (the position of EndRace)
    std::string playerState;         // "Complete" or "KnockedOut"
    float playerTime = 0.0f;
    float simulatedSeconds = 0.0f;
    long frames = 0;
    bool stopped = false;  // ended early by stopRequested
};

class RaceRunner {
public:
    RaceRunner() = delete;

    static void WriteRacePreferences(const RaceRunSettings& settings);
    // A keyboard player in the persistent scene (so it outlives scene loads); remove it by destroying
    // its object.
    static KeyDriver& AddKeyDriver(float reactionSeconds, bool missBrakeZones);
    // `afterFrame` (optional) runs after every frame, for tests that watch the race as it goes.
    static RaceRunResult Run(const RaceRunSettings& settings, const std::function<void()>& afterFrame = {});
    // "MM:SS:HH" time text of every line the runner prints.
    static std::string Describe(const RacerResult& racer);
};

}  // namespace game

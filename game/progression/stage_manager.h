#pragma once
// The launch of a race. Before the menu loads a race scene, the stage being raced is remembered for the
// rest of the run and the race preferences ("PlayerVehicle", "RaceType", "Opponents", "Laps",
// "TrackName", and for a quick race "AiDifficulty") are written for the race scene to read back.
// Quick races cycle through the first four stages of the catalogue, the counter kept across runs.

#include <string>
#include "engine/static_state.h"

namespace game {

class StageInfo;

class StageManager {
public:
    StageManager() = delete;

    // The stage being raced (the quick race's stage too); none until the first launch of the run.
    static inline const StageInfo* currentStage = nullptr;
    static inline bool isQuickRace = false;
    // The menu comes back on the season screen: set when a season race ends, cleared by a quick race.
    static inline bool reOpenSeason = false;

    // Whether the selected car can race. One whose template is missing or refused would leave the race
    // without the player's car, waiting for it until the race's time ran out: the launch is refused
    // before anything is spent, with a log line naming the file and why, and a message on screen.
    static bool PlayerCarCanRace();
    // A season stage; the caller then loads level.sceneName (LoadStage does both).
    static void LevelSetup(const StageInfo& level);
    // LevelSetup, then the stage's scene is loaded at the end of the frame.
    static void LoadStage(const StageInfo& level);
    // The next quick race; returns the scene to load.
    static std::string QuickRace();
    // Moves the quick-race counter on; returns the scene of the stage it pointed at.
    static std::string NextRace();

    static constexpr int QUICK_RACE_STAGES = 4;
    static constexpr int QUICK_RACE_OPPONENTS = 7;
    static constexpr int QUICK_RACE_LAPS = 3;
    static constexpr const char* QUICK_RACE_TRACK_NAME = "Quick Race";
    // Preference: the index of the next quick-race stage.
    static constexpr const char* QUICK_RACE_COUNTER_KEY = "cQuickRaceStage";

    static void Reset() {
        currentStage = nullptr;
        isQuickRace = false;
        reOpenSeason = false;
    }
};

inline const engine::StaticState::Registrar stageManagerReset{"StageManager", &StageManager::Reset};

}  // namespace game

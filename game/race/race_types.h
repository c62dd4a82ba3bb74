#pragma once
// The enumerations of a race, stored and compared as ints, and the rows of the per-position reward table.

#include <string>

namespace game {

enum class RaceType {
    Circuit = 0,
    LapKnockout = 1,
    TimeTrial = 2,
    SpeedTrap = 3,
    Checkpoints = 4,
    Elimination = 5,
    Drift = 6
};
enum class RaceState { StartingGrid = 0, Racing = 1, Paused = 2, Complete = 3, KnockedOut = 4, Replay = 5 };
enum class PlayerSpawnPosition { Randomized = 0, Selected = 1 };
enum class TimerType { CountUp = 0, CountDown = 1 };
enum class AISpawnType { Randomized = 0, Order = 1 };
enum class AiDifficulty { Custom = 0, Easy = 1, Medium = 2, Hard = 3 };

// One row of the per-position reward table (the race framework's own currency and unlock keys).
struct RaceRewards {
    int currency = 0;
    std::string vehicleUnlock;
    std::string trackUnlock;
};

const char* RaceTypeName(RaceType type);
// The exact member name ("Circuit", ..., "Drift"); false for anything else.
bool ParseRaceType(const std::string& text, RaceType& out);
const char* RaceStateName(RaceState state);

}  // namespace game

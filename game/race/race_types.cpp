/*
 * Converts race types and states to their names, and type names back to values, by using the enum
 * value as an index.
 */
#include "game/race/race_types.h"

#include <array>

namespace game {

namespace {
// The order must follow the enum: "TimeTrial" sits at index 2 because RaceType::TimeTrial is 2.
constexpr std::array<const char*, 7> RACE_TYPE_NAMES = {
    "Circuit", "LapKnockout", "TimeTrial", "SpeedTrap", "Checkpoints", "Elimination", "Drift"};
constexpr std::array<const char*, 6> RACE_STATE_NAMES = {"StartingGrid", "Racing",     "Paused",
                                                         "Complete",     "KnockedOut", "Replay"};
}  // namespace

const char* RaceTypeName(RaceType type) {
    const auto i = static_cast<std::size_t>(type);
    // A negative value turns into a huge index in the cast, so this one test rejects it too.
    return i < RACE_TYPE_NAMES.size() ? RACE_TYPE_NAMES[i] : "Circuit";
}

bool ParseRaceType(const std::string& text, RaceType& out) {
    for (std::size_t i = 0; i < RACE_TYPE_NAMES.size(); ++i) {
        if (text == RACE_TYPE_NAMES[i]) {
            out = static_cast<RaceType>(i);
            return true;
        }
    }
    // On failure `out` keeps the value the caller gave it.
    return false;
}

const char* RaceStateName(RaceState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < RACE_STATE_NAMES.size() ? RACE_STATE_NAMES[i] : "StartingGrid";
}

}  // namespace game

#pragma once
// The seed of the race being set up: the run's own when a headless run or a test fixes one
// (`RaceManager::seedOverride`), else the local clock's tick count, as a player's races differ.

#include <cstdint>

namespace game {

std::uint64_t RaceSeed();

}  // namespace game

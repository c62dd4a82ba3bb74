#include "game/race/race_seed.h"

#include "engine/device.h"
#include "game/race/race_manager.h"

namespace game {

namespace {

constexpr std::int64_t TICKS_PER_SECOND = 10000000;  // the local clock's tick is 100 ns

// The low 32 bits of the local time's tick count.
std::uint32_t ClockSeed() {
    const std::int64_t ticks = engine::Device::Now().ToSeconds() * TICKS_PER_SECOND;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xffffffffu);
}

}  // namespace

std::uint64_t RaceSeed() { return RaceManager::seedOverride ? *RaceManager::seedOverride : ClockSeed(); }

}  // namespace game

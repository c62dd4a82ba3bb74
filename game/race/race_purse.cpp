/*
 * Pays race rewards out of a table indexed by finishing place. Pay turns a 1-based place into a
 * row, writes what that row grants to the preferences, and fills in a result text for each thing
 * granted. Currency adds up from race to race, while an unlock is granted once.
 */
#include "game/race/race_purse.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "game/race/race_events.h"

namespace game::RacePurse {

namespace {

constexpr const char* CURRENCY_KEY = "Currency";

// "N0": whole number with thousands separators, whatever the machine's locale.
std::string GroupThousands(int value) {
    // Widened before the sign is flipped, because the negative of the smallest int does not fit an
    // int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // Works from the right so that earlier positions stay valid: 1234567 gets commas at 4 and then
    // 1, and 123 gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

void PrepareKeys(const std::vector<RaceRewards>& table) {
    engine::Prefs::Prepare(CURRENCY_KEY);
    for (const RaceRewards& reward : table)
        for (const std::string* key : {&reward.vehicleUnlock, &reward.trackUnlock})
            if (!key->empty()) engine::Prefs::Prepare(*key);
}

RaceResult Pay(const std::vector<RaceRewards>& table, int pos) {
    RaceResult result;
    result.position = pos;
    if (pos < 1 || pos > static_cast<int>(table.size())) return result;
    const RaceRewards& reward = table[static_cast<std::size_t>(pos - 1)];
    if (reward.currency > 0) {
        engine::Prefs::SetInt(CURRENCY_KEY, engine::Prefs::GetInt(CURRENCY_KEY, 0) + reward.currency);
        result.currencyText = GroupThousands(reward.currency);
        engine::Log::Info("Reward Currency : {}", reward.currency);
    }
    // A key already held is neither rewritten nor shown as a new reward.
    if (!reward.vehicleUnlock.empty() && !engine::Prefs::HasKey(reward.vehicleUnlock)) {
        engine::Prefs::SetInt(reward.vehicleUnlock, 1);
        result.vehicleText = reward.vehicleUnlock;
        engine::Log::Info("Reward Vehicle : {}", reward.vehicleUnlock);
    }
    if (!reward.trackUnlock.empty() && !engine::Prefs::HasKey(reward.trackUnlock)) {
        engine::Prefs::SetInt(reward.trackUnlock, 1);
        result.trackText = reward.trackUnlock;
        engine::Log::Info("Reward Track : {}", reward.trackUnlock);
    }
    return result;
}

}  // namespace game::RacePurse

#pragma once
// The race framework's own purse: a per-position table of currency and of vehicle and track unlocks,
// paid into the preference store when the player's car finishes. The game's own rewards are paid by the
// economy hub; this table is scene data.

#include <string>
#include <vector>

#include "game/race/race_types.h"

namespace game {

struct RaceResult;

namespace RacePurse {

// The preference keys the payout writes, made before the race so the finish only fills them in.
void PrepareKeys(const std::vector<RaceRewards>& table);
// Pays the row of position `pos` (1-based; none past the table) and returns what the race screen shows.
RaceResult Pay(const std::vector<RaceRewards>& table, int pos);

}  // namespace RacePurse

}  // namespace game

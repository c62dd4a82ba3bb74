#include "game/services/races_finished.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/prefs.h"

namespace game {

int RacesFinished::Count() {
    const int stored = engine::Prefs::GetInt(KEY, 0);
    if (stored >= 0) return stored;
    engine::Log::Warning("Preference {} holds {}, not a number of races; read as 0", KEY, stored);
    return 0;
}

void RacesFinished::Add(int place) {
    const int count = Count();
    if (count == 0) engine::Prefs::SetInt(FIRST_PLACE_KEY, place);
    // Past any limit the menus care about, so stop rather than wrap round.
    if (count < MAX_COUNT) engine::Prefs::SetInt(KEY, count + 1);
}

int RacesFinished::FirstPlace() { return std::max(0, engine::Prefs::GetInt(FIRST_PLACE_KEY, 0)); }

}  // namespace game

/*
 * Checks a flag each frame and, when it is set, empties the preferences and clears it.
 */
#include "game/services/delete_pps.h"

#include "engine/log.h"
#include "engine/prefs.h"

namespace game {

void DeletePPs::OnFrame() {
    if (!deletePrefs) return;
    engine::Prefs::DeleteAll();
    deletePrefs = false;
    engine::Log::Debug("All PPs Deleted");
}

}  // namespace game

/*
 * Remembers across runs that a notice was closed, through a preference whose absence counts as not
 * closed.
 */
#include "game/settings/check_control_pop_up.h"

#include "engine/prefs.h"
#include "engine/scene_object.h"

namespace game {

void CheckControlPopUp::OnStart() {
    if (engine::Prefs::GetInt(CLOSED_KEY, 0) == 1) Object().SetActive(false);
}

void CheckControlPopUp::Close() {
    engine::Prefs::SetInt(CLOSED_KEY, 1);
    Object().SetActive(false);
}

}  // namespace game

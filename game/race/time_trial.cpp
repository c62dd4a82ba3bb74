#include "game/race/time_trial.h"

#include "engine/prefs.h"

namespace game {

bool TimeTrial::ShowGhost() { return engine::Prefs::GetInt(SHOW_GHOST_KEY, 1) != 0; }

void TimeTrial::SetShowGhost(bool show) { engine::Prefs::SetInt(SHOW_GHOST_KEY, show ? 1 : 0); }

bool TimeTrial::IsMirrorScene(std::string_view scene) {
    return scene.size() > MIRROR_SUFFIX.size() && scene.ends_with(MIRROR_SUFFIX);
}

std::string TimeTrial::TrackOfScene(std::string_view scene) {
    if (IsMirrorScene(scene)) scene.remove_suffix(MIRROR_SUFFIX.size());
    return std::string(scene);
}

}  // namespace game

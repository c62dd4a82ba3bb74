/*
 * Keeps the ghost-car switch in the save and splits a scene name into track and direction.
 */
#include "game/race/time_trial.h"

#include "game/progression/serialization_manager.h"

namespace game {

bool TimeTrial::ShowGhost() { return SerializationManager::ReadFileBool(SHOW_GHOST_KEY, true); }

void TimeTrial::SetShowGhost(bool show) { SerializationManager::SaveFile(SHOW_GHOST_KEY, show); }

bool TimeTrial::IsMirrorScene(std::string_view scene) {
    // Strictly longer, so a name that is nothing but the suffix counts as unmirrored and stays
    // whole.
    return scene.size() > MIRROR_SUFFIX.size() && scene.ends_with(MIRROR_SUFFIX);
}

std::string TimeTrial::TrackOfScene(std::string_view scene) {
    if (IsMirrorScene(scene)) scene.remove_suffix(MIRROR_SUFFIX.size());
    return std::string(scene);
}

}  // namespace game

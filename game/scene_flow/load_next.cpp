/*
 * Loads the named scene after a timer or on an outside call; an empty name only logs a warning.
 */
#include "game/scene_flow/load_next.h"

#include "engine/log.h"
#include "engine/scene_manager.h"

namespace game {

void LoadNext::OnStart() {
    if (autoLoad) Invoke([this] { Load(); }, time);
}

void LoadNext::Load() {
    if (sceneName.empty()) {
        engine::Log::Warning("LoadNext on '{}' has no scene to load", Object().name);
        return;
    }
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game

/*
 * Restores the normal time scale, then loads the main menu scene.
 */
#include "game/race/in_game_buttons.h"

#include "engine/scene_manager.h"
#include "engine/time.h"

namespace game {

void InGameButtons::BackMenu() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(MENU_SCENE);
}

}  // namespace game

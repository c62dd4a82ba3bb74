/*
 * On creation, loads scene 0 unless that scene is already active or a SentencesReader exists,
 * which is taken as proof of an earlier boot.
 */
#include "game/scene_flow/check_scene_order.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "game/localisation/sentences_reader.h"

namespace game {

void CheckSceneOrder::OnCreate() {
    if (engine::SceneManager::ActiveBuildIndex() == 0 || SentencesReader::instance != nullptr) return;
    engine::Log::Info("Scene '{}' opened without the boot scene: booting first",
                      engine::SceneManager::ActiveSceneName());
    engine::SceneManager::LoadScene(0);
}

}  // namespace game

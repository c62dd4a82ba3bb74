/*
 * Loads scene 0 when this component is created while no ad manager is registered, and does nothing
 * once Adman::instance is set.
 */
#include "game/ads/adman_checker.h"

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "game/ads/adman.h"

namespace game {

namespace {

constexpr int BOOT_SCENE = 0;

}  // namespace

void AdmanChecker::OnCreate() { CheckAdmanInstance(); }

void AdmanChecker::CheckAdmanInstance() {
    if (Adman::instance != nullptr) return;
    engine::Log::Info("No ad manager yet: loading the boot scene first");
    engine::SceneManager::LoadScene(BOOT_SCENE);
}

}  // namespace game

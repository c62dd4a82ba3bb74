/*
 * Connects the three shop requests to their panels for as long as the component is enabled.
 */
#include "game/ui/pop_up_manager.h"

#include "engine/scene_object.h"

namespace game {
namespace {
// A panel that was not assigned is skipped, so its request has no effect here.
void Show(engine::SceneObject* panel) {
    if (panel != nullptr) panel->SetActive(true);
}
}  // namespace

void PopUpManager::OnEnable() {
    OpenCoins.Add<&PopUpManager::ShowCoins>(this);
    OpenHardCoins.Add<&PopUpManager::ShowHardCoins>(this);
    OpenGas.Add<&PopUpManager::ShowGas>(this);
}

// The events are static and outlast this object, so each subscription made in OnEnable has to be
// taken back.
void PopUpManager::OnDisable() {
    OpenCoins.Remove<&PopUpManager::ShowCoins>(this);
    OpenHardCoins.Remove<&PopUpManager::ShowHardCoins>(this);
    OpenGas.Remove<&PopUpManager::ShowGas>(this);
}

void PopUpManager::ShowCoins() { Show(coinsPanel); }
void PopUpManager::ShowHardCoins() { Show(hardCoinsPanel); }
void PopUpManager::ShowGas() { Show(gasPanel); }

}  // namespace game

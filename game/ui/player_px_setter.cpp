/*
 * Writes the experience text from GuiManager's current numbers, on enabling and at each experience
 * change while enabled. A text set beforehand is kept; otherwise OnCreate takes the one on the
 * same object.
 */
#include "game/ui/player_px_setter.h"

#include <string>

#include "engine/ui/text.h"
#include "game/progression/gui_manager.h"

namespace game {

void PlayerPxSetter::OnCreate() {
    if (myText == nullptr) myText = GetComponent<engine::Text>();
}

void PlayerPxSetter::OnEnable() {
    SetValue();
    GuiManager::OnChangePlayerPx.Add<&PlayerPxSetter::SetValue>(this);
}

void PlayerPxSetter::OnDisable() { GuiManager::OnChangePlayerPx.Remove<&PlayerPxSetter::SetValue>(this); }

void PlayerPxSetter::SetValue() {
    if (myText == nullptr) return;
    myText->text =
        std::to_string(GuiManager::GetPlayerPx()) + "/" + std::to_string(GuiManager::CalculateRequirePx());
}

}  // namespace game

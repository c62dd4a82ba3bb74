/*
 * Draws the tank's level as an image's fill and colour, once on enabling and again at each gas
 * change raised while the component is enabled.
 */
#include "game/ui/gas_bar_setter.h"

#include "engine/ui/image.h"
#include "game/progression/gui_manager.h"

namespace game {

void GasBarSetter::OnCreate() { myImg = GetComponent<engine::Image>(); }

void GasBarSetter::OnEnable() {
    SetValue();
    GuiManager::OnChangeGas.Add<&GasBarSetter::SetValue>(this);
}

void GasBarSetter::OnDisable() { GuiManager::OnChangeGas.Remove<&GasBarSetter::SetValue>(this); }

void GasBarSetter::SetValue() {
    if (myImg == nullptr) return;
    // A zero full tank would divide by zero: show the bar empty.
    const int full = GuiManager::maxGasAmount;
    const int gas = GuiManager::GetGasAmount();
    myImg->fillAmount = full > 0 ? static_cast<float>(gas) / static_cast<float>(full) : 0.0f;
    // The bound is inclusive and counts gas units, not a share of the tank: 2 left warns, 3 does
    // not.
    myImg->color = gas <= LOW_GAS ? lowColor : okColor;
}

}  // namespace game

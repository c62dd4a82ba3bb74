/*
 * Writes the gas and its full amount as one text, on enabling, which catches up on changes missed
 * while disabled, and then on each change; without a text it does nothing.
 */
#include "game/ui/gas_setter.h"

#include <string>

#include "engine/ui/text.h"
#include "game/progression/gui_manager.h"

namespace game {

void GasSetter::OnCreate() { myText = GetComponent<engine::Text>(); }

void GasSetter::OnEnable() {
    SetValue();
    GuiManager::OnChangeGas.Add<&GasSetter::SetValue>(this);
}

void GasSetter::OnDisable() { GuiManager::OnChangeGas.Remove<&GasSetter::SetValue>(this); }

void GasSetter::SetValue() {
    if (myText != nullptr)
        myText->text =
            std::to_string(GuiManager::GetGasAmount()) + "/" + std::to_string(GuiManager::maxGasAmount);
}

}  // namespace game

/*
 * Shows the player's level as text and stores the matching difficulty name in the preferences, on
 * enabling and again at each level change.
 */
#include "game/ui/player_level_setter.h"

#include <string>

#include "engine/prefs.h"
#include "engine/ui/text.h"
#include "game/progression/gui_manager.h"

namespace game {

std::string_view PlayerLevelSetter::DifficultyForLevel(int level) {
    if (level <= 3) return "Easy";
    if (level <= 6) return "Medium";
    return "Hard";
}

void PlayerLevelSetter::OnCreate() {
    if (myText == nullptr) myText = GetComponent<engine::Text>();
}

void PlayerLevelSetter::OnEnable() {
    // Level changes that came while the badge was disabled were not heard, so the value is read
    // afresh here.
    SetValue();
    GuiManager::OnChangePlayerLevel.Add<&PlayerLevelSetter::SetValue>(this);
}

void PlayerLevelSetter::OnDisable() {
    GuiManager::OnChangePlayerLevel.Remove<&PlayerLevelSetter::SetValue>(this);
}

void PlayerLevelSetter::SetValue() {
    const int level = GuiManager::GetPlayerLevel();
    if (myText != nullptr) myText->text = std::to_string(level);
    // The difficulty is stored even when there is no text to show the level in.
    engine::Prefs::SetString(DIFFICULTY_KEY, DifficultyForLevel(level));
}

}  // namespace game

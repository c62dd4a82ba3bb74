/*
 * Swaps the two menu panels, and on start consumes a static flag that asks for the season panel.
 * Null panels are skipped.
 */
#include "game/ui/re_open_season.h"

#include "engine/scene_object.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/ui/level_setter.h"
#include "game/ui/story_manager.h"

namespace game {

void ReOpenSeason::OnStart() { ReOpen(); }

void ReOpenSeason::ReOpen() {
    if (!StageManager::reOpenSeason) return;
    // Cleared before showing, so one request opens the season once and the next start does not
    // repeat it.
    StageManager::reOpenSeason = false;
    ShowSeason();
}

void ReOpenSeason::ShowSeason() {
    if (main != nullptr) main->SetActive(false);
    if (season != nullptr) season->SetActive(true);
    if (!story.empty() && StoryManager::instance != nullptr) StoryManager::instance->ShowStory(story);
}

void ReOpenSeason::ShowMain() {
    if (season != nullptr) season->SetActive(false);
    if (main != nullptr) main->SetActive(true);
}

void ReOpenSeason::OpenLastLevel() {
    LevelSetter* last = nullptr;
    for (LevelSetter* button : levels) {
        // Stops at the first gap or locked stage, so an unlocked one beyond it is not reached.
        if (button == nullptr || button->level == nullptr || !button->level->IsUnlocked()) break;
        last = button;
    }
    if (last != nullptr) last->LevelButton();
}

}  // namespace game

#include "game/ui/level_setter.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/progression/stage_info.h"
#include "game/ui/season_setter.h"
#include "game/ui/story_manager.h"

namespace game {

void ShowStars(const std::vector<engine::Toggle*>& toggles, int stars) {
    // With 2 stars, toggles 0 and 1 go on and the rest off; more stars than toggles light them
    // all.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i] != nullptr) toggles[i]->SetIsOn(static_cast<int>(i) < stars, false);
}

void LevelSetter::OnCreate() {
    button_ = GetComponent<engine::Button>();
    if (button_ != nullptr) button_->OnClick.Add<&LevelSetter::LevelButton>(this);
}

void LevelSetter::OnDestroy() {
    if (button_ != nullptr) button_->OnClick.Remove<&LevelSetter::LevelButton>(this);
}

void LevelSetter::OnEnable() { Draw(); }

void LevelSetter::Draw() {
    if (level == nullptr) {
        engine::Log::Warning("Stage button '{}' has no stage", Object().name);
        return;
    }
    const bool unlocked = level->IsUnlocked();
    if (levelName != nullptr) levelName->text = unlocked ? level->stageName : LOCKED_NAME;
    if (!starsToggle.empty() && starsToggle.front() != nullptr) {
        if (engine::SceneObject* stars = starsToggle.front()->Object().Parent()) stars->SetActive(unlocked);
    }
    ShowStars(starsToggle, level->GetStarAmount());
    if (icon != nullptr) icon->color = unlocked ? unlockedTint : lockedTint;
    // Every open stage asks for the keyboard's first focus and the last of them in the grid gets it:
    // the stage a player comes to race next, rather than the wallet above the grid.
    if (button_ != nullptr) button_->focusFirst = unlocked;
}

void LevelSetter::LevelButton() {
    if (level == nullptr || !level->IsUnlocked()) return;
    // Set before the request is raised, so its handlers find the chosen stage.
    SeasonSetter::currentLevel = level;
    SeasonSetter::OpenPopup.Raise();
    if (!story.empty() && StoryManager::instance != nullptr) StoryManager::instance->ShowStory(story);
}

}  // namespace game

/*
 * Carries a press through to a loaded race in separate steps. The press only opens the reward
 * panel; the PolePositionReward event, heard while this is enabled, then starts the loading step,
 * whose delayed call picks the stage and loads its scene. LaunchWithoutOffer joins the same path
 * at the loading step.
 */
#include "game/ui/quick_race_setter.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/progression/stage_manager.h"
#include "game/race/pole_position_reward.h"

namespace game {

void QuickRaceSetter::OnCreate() {
    if (button == nullptr) button = GetComponent<engine::Button>();
    if (button != nullptr) button->OnClick.Add<&QuickRaceSetter::OpenPoleReward>(this);
}

void QuickRaceSetter::OnDestroy() {
    if (button != nullptr) button->OnClick.Remove<&QuickRaceSetter::OpenPoleReward>(this);
}

void QuickRaceSetter::OnEnable() {
    PolePositionReward::OnLoadLevel.Add<&QuickRaceSetter::ShowLoadingAndLoadLevel>(this);
}

void QuickRaceSetter::OnDisable() {
    PolePositionReward::OnLoadLevel.Remove<&QuickRaceSetter::ShowLoadingAndLoadLevel>(this);
}

void QuickRaceSetter::OpenPoleReward() {
    // The car is checked before the offer opens; LaunchWithoutOffer makes no such check.
    if (!StageManager::PlayerCarCanRace()) return;
    if (poleOffer && poleRewardPanel != nullptr) poleRewardPanel->SetActive(true);
}

void QuickRaceSetter::LaunchWithoutOffer() {
    // The flag is static, so a value left by an earlier offer would otherwise carry over into this
    // race.
    PolePositionReward::poleReward = false;
    ShowLoadingAndLoadLevel();
}

void QuickRaceSetter::ShowLoadingAndLoadLevel() {
    if (loading != nullptr) loading->SetActive(true);
    // The wait lets frames with the overlay be drawn before the scene load begins.
    Invoke([this] { QuickRace(); }, LOAD_DELAY);
}

void QuickRaceSetter::QuickRace() {
    const std::string scene = StageManager::QuickRace();
    if (scene.empty()) {
        engine::Log::Error("Quick race: the stage catalogue has no stage to race");
        return;
    }
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game

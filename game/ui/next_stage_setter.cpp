/*
 * The end-of-game event picks the stage to offer and keeps it in next_, which decides both whether
 * the button is shown and what a press launches. The click stays hooked from creation to
 * destruction, the event only while the component is enabled.
 */
#include "game/ui/next_stage_setter.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/ui/season_launch.h"

namespace game {

void NextStageSetter::OnCreate() {
    if (button == nullptr) return;
    button->OnClick.Add<&NextStageSetter::LaunchNextStage>(this);
    button->Object().SetActive(false);  // until a won stage's results
}

void NextStageSetter::OnDestroy() {
    if (button != nullptr) button->OnClick.Remove<&NextStageSetter::LaunchNextStage>(this);
}

void NextStageSetter::OnEnable() { GuiManager::OnEndGame.Add<&NextStageSetter::SetSkin>(this); }

void NextStageSetter::OnDisable() { GuiManager::OnEndGame.Remove<&NextStageSetter::SetSkin>(this); }

void NextStageSetter::SetSkin(int /*pos*/, int stars) {
    // Cleared first, so a result that earns no next stage cannot leave an earlier one behind the
    // button.
    next_ = nullptr;
    if (SeasonLaunch::RacingAStage() && StageInfo::Pays(stars))
        next_ = SeasonLaunch::NextStage(*StageManager::currentStage);
    if (button != nullptr) button->Object().SetActive(next_ != nullptr);
}

void NextStageSetter::LaunchNextStage() {
    if (next_ == nullptr) {
        engine::Log::Warning("Next stage pressed with no next stage open");
        return;
    }
    // Gas comes before any other change: when it is refused, the time scale and the scene stay as
    // they are.
    if (!SeasonLaunch::SpendGas()) return;
    engine::Time::SetTimeScale(1.0f);
    StageManager::LoadStage(*next_);
}

}  // namespace game

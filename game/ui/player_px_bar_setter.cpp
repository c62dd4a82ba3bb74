/*
 * Animates the experience bar's fill. SetValue starts a Fill routine on enabling and at each
 * experience change; Fill picks one or two Blend steps from the current fill and the target.
 */
#include "game/ui/player_px_bar_setter.h"

#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "game/progression/gui_manager.h"

namespace game {

void PlayerPxBarSetter::OnCreate() {
    if (myImg == nullptr) myImg = GetComponent<engine::Image>();
}

void PlayerPxBarSetter::OnEnable() {
    SetValue();
    GuiManager::OnChangePlayerPx.Add<&PlayerPxBarSetter::SetValue>(this);
}

void PlayerPxBarSetter::OnDisable() {
    GuiManager::OnChangePlayerPx.Remove<&PlayerPxBarSetter::SetValue>(this);
}

float PlayerPxBarSetter::TargetFill() {
    const int needed = GuiManager::CalculateRequirePx();
    // A need of zero or less shows a full bar and avoids dividing by zero.
    if (needed <= 0) return 1.0f;
    return static_cast<float>(GuiManager::GetPlayerPx()) / static_cast<float>(needed);
}

void PlayerPxBarSetter::SetValue() {
    // Fill and Blend use myImg unchecked, so this test must come before they start.
    if (myImg != nullptr) StartRoutine(Fill());
}

engine::Routine PlayerPxBarSetter::Fill() {
    const float from = myImg->fillAmount;
    const float to = TargetFill();
    if (from <= to) {
        co_await Blend(from, to, RISE_SECONDS);
    } else {
        // Going from 0.9 to 0.2, the bar rises to 1.0, then starts again at 0 and rises to 0.2.
        co_await Blend(from, 1.0f, WRAP_STEP_SECONDS);
        co_await Blend(0.0f, to, WRAP_STEP_SECONDS);
    }
}

engine::Routine PlayerPxBarSetter::Blend(float from, float to, float seconds) {
    float t = 0.0f;
    while (t < seconds) {
        co_await engine::EndOfFrame();
        t += engine::Time::DeltaTime();
        // The clamp makes the last step land on the end value even when a long frame carries t
        // past seconds.
        myImg->fillAmount = engine::Mathf::Lerp(from, to, engine::Mathf::Clamp01(t / seconds));
    }
}

}  // namespace game

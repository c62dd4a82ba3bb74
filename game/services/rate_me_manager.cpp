/*
 * Runs the rating panel: star presses set the row, the row gives currentRate, and the Rate button
 * acts on it. OnStart wires the stars and buttons, then counts once so the rating matches the
 * scene's ticks before any press. ShowRate, called from outside through the instance, is refused
 * once a rating is stored.
 */
#include "game/services/rate_me_manager.h"

#include <cstddef>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/services/analytics_manager.h"

namespace game {

void RateMeManager::OnCreate() { instance = this; }

void RateMeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RateMeManager::OnStart() {
    for (std::size_t i = 1; i < starsToggles.size(); ++i) {
        engine::Toggle* star = starsToggles[i];
        if (star == nullptr) continue;
        star->OnValueChanged.Add<&RateMeManager::CountOnChange>(this);
        // Each handler captures its own star, so OnChangeToggle knows which one was pressed.
        star->OnPointerDown.Add(this, [this, star] { OnChangeToggle(*star); });
    }
    if (rateButton != nullptr) rateButton->OnClick.Add<&RateMeManager::ButtonRate>(this);
    if (laterButton != nullptr) laterButton->OnClick.Add<&RateMeManager::ButtonLater>(this);
    CountStars();
}

std::string RateMeManager::StorePage() { return STORE_PAGE + engine::Device::AppId(); }

void RateMeManager::ShowRate() {
    if (rateMePanel == nullptr || engine::Prefs::GetInt(RATE_VALUE_KEY) != 0) return;
    rateMePanel->SetActive(true);
}

void RateMeManager::ButtonRate() {
    if (rateMePanel != nullptr) rateMePanel->SetActive(false);
    // With 3 stars required, a rating of 3 opens the store page and 2 skips it; the answer is
    // stored below in both cases.
    if (currentRate >= starsRequired && !engine::Device::OpenUrl(StorePage()))
        engine::Log::Warning("The store page {} could not be opened", StorePage());
    engine::Prefs::SetInt(RATE_VALUE_KEY, 1);
    AnalyticsManager::SendEvent("RateMe", "Rate " + std::to_string(currentRate));
}

void RateMeManager::ButtonLater() {
    if (rateMePanel != nullptr) rateMePanel->SetActive(false);
    AnalyticsManager::SendEvent("RateMe", "Later");
}

void RateMeManager::OnChangeToggle(const engine::Toggle& pressed) {
    bool beforePressed = true;
    for (engine::Toggle* star : starsToggles) {
        if (star == nullptr) continue;
        // Stars are told apart by object name, so names in the row must differ. Pressing the third
        // of five ticks the first two and clears the last two; the third is left to its own click.
        if (star->Object().name == pressed.Object().name) {
            beforePressed = false;
            continue;
        }
        star->SetIsOn(beforePressed);
    }
}

void RateMeManager::CountStars() {
    // Recounts the whole row on each change, so the result doesn't depend on the order in which
    // the stars change.
    currentRate = 0;
    for (const engine::Toggle* star : starsToggles)
        if (star != nullptr && star->IsOn()) ++currentRate;
}

}  // namespace game

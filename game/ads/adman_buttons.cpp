/*
 * Wires the panel's buttons to thin handlers that forward to Adman::instance, so a click here
 * passes the same hold and interval checks as a request from the game; with no instance it does
 * nothing. The reward count takes another path: it listens to the advertising module and keeps its
 * number in the text widget itself. F9 is polled in OnFrame and flips the panel through Toggle.
 */
#include "game/ads/adman_buttons.h"

#include <cstdlib>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "platform/ads/advertising.h"
#include "platform/ads/consent.h"

namespace game {

namespace {

// A missing or damaged count starts again from 0 rather than stopping the panel.
int WholeNumber(const std::string& text) {
    // strtol leaves end at the first character it could not use, so "12" gives 12, while "12x"
    // stops at the x and gives 0, as does text without digits.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0') {
        engine::Log::Warning("AdmanButtons: reward count '{}' is not a whole number; counting from 0", text);
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

void AdmanButtons::OnEnable() {
    platform::Advertising::OnRewardedAdCompleted.Add<&AdmanButtons::GetReward>(this);
    // Widgets are optional: a null button is left unwired, and OnDisable makes the same checks.
    if (showBannerButton != nullptr) showBannerButton->OnClick.Add<&AdmanButtons::ShowBanner>(this);
    if (hideBannerButton != nullptr) hideBannerButton->OnClick.Add<&AdmanButtons::HideBanner>(this);
    if (interstitialButton != nullptr) interstitialButton->OnClick.Add<&AdmanButtons::ShowInterstitial>(this);
    if (rewardedButton != nullptr) rewardedButton->OnClick.Add<&AdmanButtons::ShowRewardedVideo>(this);
    if (closeButton != nullptr) closeButton->OnClick.Add<&AdmanButtons::Close>(this);
}

void AdmanButtons::OnDisable() {
    platform::Advertising::OnRewardedAdCompleted.Remove<&AdmanButtons::GetReward>(this);
    if (showBannerButton != nullptr) showBannerButton->OnClick.Remove<&AdmanButtons::ShowBanner>(this);
    if (hideBannerButton != nullptr) hideBannerButton->OnClick.Remove<&AdmanButtons::HideBanner>(this);
    if (interstitialButton != nullptr)
        interstitialButton->OnClick.Remove<&AdmanButtons::ShowInterstitial>(this);
    if (rewardedButton != nullptr) rewardedButton->OnClick.Remove<&AdmanButtons::ShowRewardedVideo>(this);
    if (closeButton != nullptr) closeButton->OnClick.Remove<&AdmanButtons::Close>(this);
}

void AdmanButtons::OnFrame() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F9)) Toggle();
}

// The consent answer is read from storage, so once as the panel opens rather than every frame.
void AdmanButtons::Toggle() {
    if (panel == nullptr) return;
    // The new state is worked out first, so the consent text is refreshed only on opening and
    // before the panel appears.
    const bool open = !panel->ActiveSelf();
    if (open && consentStatus != nullptr)
        consentStatus->text = std::string("Consent: ") +
                              platform::Consent::StatusName(platform::Consent::DataPrivacyConsent());
    panel->SetActive(open);
}

void AdmanButtons::ShowBanner() {
    if (Adman::instance != nullptr) Adman::instance->ShowBanner();
}

void AdmanButtons::HideBanner() {
    if (Adman::instance != nullptr) Adman::instance->HideBanner();
}

void AdmanButtons::ShowInterstitial() {
    if (Adman::instance != nullptr) Adman::instance->ShowInterstitial();
}

void AdmanButtons::ShowRewardedVideo() {
    if (Adman::instance != nullptr) Adman::instance->ShowRewardedAd();
}

void AdmanButtons::Close() {
    if (panel != nullptr) panel->SetActive(false);
}

// Counted from the module's own notice, not the ad manager's reward event, so the panel shows what the
// network delivered whatever the relays do with it.
void AdmanButtons::GetReward(platform::AdNetwork, const std::string&) {
    // The widget's text is the only store of the count: "2" becomes "3", and unreadable text
    // becomes "1".
    if (reward != nullptr) reward->text = std::to_string(WholeNumber(reward->text) + 1);
}

}  // namespace game

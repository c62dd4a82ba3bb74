/*
 * Mirrors the advertising module's stored consent in a check box: enabling the component fills the
 * box from it, and a later change is written straight back and confirmed with an alert.
 */
#include "game/ads/button_services_consent.h"

#include <string>

#include "engine/ui/toggle.h"
#include "game/ads/consent_texts.h"
#include "platform/ads/consent.h"
#include "platform/ads/native_alert.h"

namespace game {

bool ButtonServicesConsent::Consent() {
    // Any status other than Granted leaves the box unticked.
    return platform::Consent::DataPrivacyConsent() == platform::ConsentStatus::Granted;
}

void ButtonServicesConsent::OnEnable() {
    if (consentToggle == nullptr) return;
    // Showing the stored answer is not a change of answer: no alert.
    consentToggle->SetIsOn(Consent(), false);
    consentToggle->OnValueChanged.Add<&ButtonServicesConsent::ChangeConsent>(this);
}

void ButtonServicesConsent::OnDisable() {
    if (consentToggle != nullptr)
        consentToggle->OnValueChanged.Remove<&ButtonServicesConsent::ChangeConsent>(this);
}

void ButtonServicesConsent::ChangeConsent(bool ticked) {
    if (ticked) {
        platform::Consent::GrantDataPrivacyConsent();
    } else {
        platform::Consent::RevokeDataPrivacyConsent();
    }
    // Only an exact match gives English, so the reader's 0, when no language is chosen, gives
    // Spanish. The start-up screen's check box label falls back the other way.
    int language = ConsentTexts::ReaderLanguage() == ConsentTexts::ENGLISH ? ConsentTexts::ENGLISH
                                                                           : ConsentTexts::SPANISH;
    const ConsentTexts::Line title = ticked ? ConsentTexts::Line::Accepted : ConsentTexts::Line::Revoked;
    platform::NativeAlert::Show(std::string(ConsentTexts::Get(title, language)),
                                std::string(ConsentTexts::Get(ConsentTexts::Line::Privacy, language)));
}

}  // namespace game

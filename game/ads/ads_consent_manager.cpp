/*
 * Fills and runs the consent dialog. Adman calls ShowDialog, the language button redraws the texts
 * through ChangeLanguage, and Done stores the answer and hands control back through
 * Adman::ConsentCompleted. The isEnglish flag holds the language to draw next, not the one on
 * screen, so each ChangeLanguage call has to flip it.
 */
#include "game/ads/ads_consent_manager.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/adman.h"
#include "game/ads/consent_texts.h"
#include "game/localisation/sentence_id.h"
#include "platform/ads/consent.h"

namespace game {

void AdsConsentManager::OnCreate() { Instance = this; }

void AdsConsentManager::OnEnable() {
    if (toggleAccept != nullptr) toggleAccept->OnValueChanged.Add<&AdsConsentManager::AcceptTerms>(this);
    if (btnDone != nullptr) btnDone->OnClick.Add<&AdsConsentManager::ButtonDone>(this);
    if (btnChangeLanguage != nullptr)
        btnChangeLanguage->OnClick.Add<&AdsConsentManager::ChangeLanguage>(this);
}

void AdsConsentManager::OnDisable() {
    if (toggleAccept != nullptr) toggleAccept->OnValueChanged.Remove<&AdsConsentManager::AcceptTerms>(this);
    if (btnDone != nullptr) btnDone->OnClick.Remove<&AdsConsentManager::ButtonDone>(this);
    if (btnChangeLanguage != nullptr)
        btnChangeLanguage->OnClick.Remove<&AdsConsentManager::ChangeLanguage>(this);
}

void AdsConsentManager::OnDestroy() {
    // Leaves the pointer alone when a newer screen has replaced this one.
    if (Instance == this) Instance = nullptr;
}

void AdsConsentManager::ShowDialog() {
    // Draws the texts and flips the switch too: a first opening with the default flag shows
    // English and leaves Spanish for the button.
    ChangeLanguage();
    if (toggleAccept != nullptr) toggleAccept->SetIsOn(true);
    if (btnDone != nullptr) btnDone->interactable = true;
    if (termsAndCond != nullptr) termsAndCond->SetActive(true);
}

void AdsConsentManager::ChangeLanguage() {
    int language = isEnglish ? ConsentTexts::ENGLISH : ConsentTexts::SPANISH;
    ConsentTexts::Put(consentText, SentenceId::CONSENT_SENTENCE, language);
    ConsentTexts::Put(descriptionText, SentenceId::CONSENT_EXPLANATION, language);
    ConsentTexts::Put(toggleAcceptText, Ticked() ? SentenceId::CONSENT_YES : SentenceId::CONSENT_NO,
                      language);
    ConsentTexts::Put(btnDoneText, SentenceId::CONSENT_DONE, language);
    // The button names the language it switches to.
    ConsentTexts::Put(btnChangeLanguageText, SentenceId::CONSENT_OTHER_LANGUAGE, language);
    isEnglish = !isEnglish;
}

void AdsConsentManager::AcceptTerms(bool ticked) {
    // Follows the game's language, not this screen's own switch.
    int language = ConsentTexts::ReaderLanguage() == ConsentTexts::SPANISH ? ConsentTexts::SPANISH
                                                                           : ConsentTexts::ENGLISH;
    // Only Spanish gets Spanish; a reader set to any other language gets the English label.
    ConsentTexts::Put(toggleAcceptText, ticked ? SentenceId::CONSENT_YES : SentenceId::CONSENT_NO, language);
}

void AdsConsentManager::ButtonDone() {
    // The answer is stored before ConsentCompleted runs, since that call can start loading
    // adverts. A missing check box counts as not ticked and so revokes consent.
    if (Ticked()) {
        platform::Consent::GrantDataPrivacyConsent();
    } else {
        platform::Consent::RevokeDataPrivacyConsent();
    }
    if (Adman::instance != nullptr) Adman::instance->ConsentCompleted();
    if (termsAndCond != nullptr) termsAndCond->SetActive(false);
}

bool AdsConsentManager::Ticked() const { return toggleAccept != nullptr && toggleAccept->IsOn(); }

}  // namespace game

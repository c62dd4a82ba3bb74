/*
 * Runs the consent question from opening to answer. ShowDialog writes the texts, ticks the box and
 * opens the panel; ButtonDone turns the state of the box into a granted or revoked consent, then
 * lets the ad manager go on. Widget events are connected in OnEnable and disconnected in OnDisable
 * behind the same null tests, so a scene may leave a widget out.
 */
#include "game/ads/ads_consent_manager.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ads/adman.h"
#include "game/ads/consent_texts.h"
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
    // A screen created later has already put itself in Instance, and destroying this one must not
    // clear that.
    if (Instance == this) Instance = nullptr;
}

void AdsConsentManager::ShowDialog() {
    ChangeLanguage();
    if (toggleAccept != nullptr) toggleAccept->SetIsOn(true);
    if (btnDone != nullptr) btnDone->interactable = true;
    if (termsAndCond != nullptr) termsAndCond->SetActive(true);
}

// Writes the texts first and flips `isEnglish` last, so each call shows the other language: true
// writes English and becomes false, and the next call writes Spanish. ShowDialog calls this too,
// so an opening also uses up one turn.
void AdsConsentManager::ChangeLanguage() {
    using ConsentTexts::Line;
    const int language = isEnglish ? ConsentTexts::ENGLISH : ConsentTexts::SPANISH;
    ConsentTexts::Put(consentText, Line::ConsentSentence, language);
    ConsentTexts::Put(descriptionText, Line::Explanation, language);
    ConsentTexts::Put(toggleAcceptText, Ticked() ? Line::Yes : Line::No, language);
    ConsentTexts::Put(btnDoneText, Line::Done, language);
    // The button names the language it switches to.
    ConsentTexts::Put(btnChangeLanguageText, Line::OtherLanguage, language);
    ConsentTexts::Put(btnConsentDialogText, Line::DialogTitle, language);
    isEnglish = !isEnglish;
}

// The reader's 0, when no language is chosen, gives English here.
void AdsConsentManager::AcceptTerms(bool ticked) {
    // Follows the game's language, not this screen's own switch.
    int language = ConsentTexts::ReaderLanguage() == ConsentTexts::SPANISH ? ConsentTexts::SPANISH
                                                                           : ConsentTexts::ENGLISH;
    ConsentTexts::Put(toggleAcceptText, ticked ? ConsentTexts::Line::Yes : ConsentTexts::Line::No, language);
}

// The answer is recorded before ConsentCompleted, because that call starts the banner and the
// preloads.
void AdsConsentManager::ButtonDone() {
    if (Ticked()) {
        platform::Consent::GrantDataPrivacyConsent();
    } else {
        platform::Consent::RevokeDataPrivacyConsent();
    }
    if (Adman::instance != nullptr) Adman::instance->ConsentCompleted();
    if (termsAndCond != nullptr) termsAndCond->SetActive(false);
}

// Without a check box this is false, so Done then revokes consent.
bool AdsConsentManager::Ticked() const { return toggleAccept != nullptr && toggleAccept->IsOn(); }

}  // namespace game

/*
 * Runs one consent dialog from request to answer. ShowConsentDialog builds it in English,
 * translates it in place if needed, subscribes and shows it. Toggle reports only update isGranted;
 * completion turns the last value into a global grant or revocation and then notifies Adman.
 */
#include "game/ads/vondrel_consent_manager.h"

#include <variant>

#include "game/ads/adman.h"
#include "game/ads/consent_texts.h"
#include "game/ads/vondrel_consent_dialog.h"
#include "game/localisation/sentence_id.h"
#include "platform/ads/consent.h"
#include "platform/ads/consent_dialog.h"

namespace game {

namespace {

using platform::ConsentDialogButton;
using platform::ConsentDialogText;
using platform::ConsentDialogToggle;

// Texts carry no sentence index, so each is recognised by its English wording; one that matches
// neither sentence is left as it is.
void Translate(ConsentDialogText& text) {
    for (int sentence : {SentenceId::CONSENT_SENTENCE, SentenceId::CONSENT_EXPLANATION})
        if (text.text == ConsentTexts::Get(sentence, ConsentTexts::ENGLISH))
            text.text = ConsentTexts::Get(sentence, ConsentTexts::SPANISH);
}

void Translate(ConsentDialogToggle& toggle) {
    if (toggle.onText == ConsentTexts::Get(SentenceId::CONSENT_DIALOG_YES, ConsentTexts::ENGLISH))
        toggle.onText = ConsentTexts::Get(SentenceId::CONSENT_DIALOG_YES, ConsentTexts::SPANISH);
}

// No comparison here: every button gets the Done caption, which fits a dialog with a single
// button.
void Translate(ConsentDialogButton& button) {
    button.title = ConsentTexts::Get(SentenceId::CONSENT_DIALOG_DONE, ConsentTexts::SPANISH);
}

// The title and the check box's off text stay as built.
void TranslateToSpanish(platform::ConsentDialog& dialog) {
    // The overload is picked by the element's actual type, so a new element type needs its own
    // Translate before this compiles.
    for (platform::ConsentDialogElement& element : dialog.content)
        std::visit([](auto& item) { Translate(item); }, element);
}

}  // namespace

void VondrelConsentManager::OnCreate() { Instance = this; }

// The dialog itself is kept; an answer given after this point no longer reaches the manager.
void VondrelConsentManager::OnDisable() { Listen(false); }

void VondrelConsentManager::OnDestroy() {
    // A manager created later may have taken Instance over, and it must stay registered.
    if (Instance == this) Instance = nullptr;
}

void VondrelConsentManager::ShowConsentDialog() {
    // A second request while a dialog is on screen is ignored; the dialog showing keeps its listener.
    if (platform::ConsentDialogs::IsShowingAnyConsentDialog()) return;
    // Unsubscribes from the previous dialog while vondrelDialog still points to it; does nothing
    // the first time, when there is none.
    Listen(false);
    vondrelDialog = VondrelConsentDialog::ConstructConsentDialog();
    // A new dialog's check box starts clear; an answer from an earlier dialog does not carry over.
    isGranted = false;
    if (ConsentTexts::ReaderLanguage() == ConsentTexts::SPANISH) TranslateToSpanish(*vondrelDialog);
    Listen(true);
    platform::ConsentDialogs::Show(vondrelDialog, false);
}

void VondrelConsentManager::Listen(bool listen) {
    if (vondrelDialog == nullptr) return;
    if (listen) {
        vondrelDialog->OnToggleStateUpdated.Add<&VondrelConsentManager::ToggleStateUpdated>(this);
        vondrelDialog->OnConsentDialogCompleted.Add<&VondrelConsentManager::ConsentCompleted>(this);
    } else {
        vondrelDialog->OnToggleStateUpdated.Remove<&VondrelConsentManager::ToggleStateUpdated>(this);
        vondrelDialog->OnConsentDialogCompleted.Remove<&VondrelConsentManager::ConsentCompleted>(this);
    }
}

void VondrelConsentManager::ToggleStateUpdated(platform::ConsentDialog&, const std::string&, bool isOn) {
    isGranted = isOn;
}

void VondrelConsentManager::ConsentCompleted(platform::ConsentDialog&,
                                             const platform::ConsentDialogResults&) {
    if (isGranted) {
        platform::Consent::GrantGlobalConsent();
    } else {
        platform::Consent::RevokeGlobalConsent();
    }
    // Comes after the grant or revocation, so Adman is told once the new consent is in place,
    // whichever the answer.
    if (Adman::instance != nullptr) Adman::instance->ConsentCompleted();
}

}  // namespace game

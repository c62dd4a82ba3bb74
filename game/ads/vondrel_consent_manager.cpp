#include "game/ads/vondrel_consent_manager.h"

#include <string>
#include <variant>

#include "game/ads/adman.h"
#include "game/ads/consent_texts.h"
#include "game/ads/vondrel_consent_dialog.h"
#include "platform/ads/consent.h"
#include "platform/ads/consent_dialog.h"

namespace game {

namespace {

using platform::ConsentDialogButton;
using platform::ConsentDialogText;
using platform::ConsentDialogToggle;

using ConsentTexts::Line;

// Replaces the English wording of `line` by the Spanish one.
void ToSpanish(std::string& text, Line line) {
    if (text == ConsentTexts::Get(line, ConsentTexts::ENGLISH))
        text.assign(ConsentTexts::Get(line, ConsentTexts::SPANISH));
}

void Translate(ConsentDialogText& text) {
    for (Line line : {Line::ConsentSentence, Line::Explanation}) ToSpanish(text.text, line);
}

void Translate(ConsentDialogToggle& toggle) { ToSpanish(toggle.onText, Line::DialogYes); }

void Translate(ConsentDialogButton& button) {
    button.title.assign(ConsentTexts::Get(Line::DialogDone, ConsentTexts::SPANISH));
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

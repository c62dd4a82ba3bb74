/*
 * Assembles the dialog from the English cells of the translation table. English matters even for
 * Spanish readers: the consent manager finds the sentences and the check box's text by comparing
 * them with those cells before swapping in Spanish.
 */
#include "game/ads/vondrel_consent_dialog.h"

#include "engine/math.h"
#include "game/ads/consent_texts.h"
#include "game/localisation/sentence_id.h"
#include "platform/ads/consent_dialog.h"

namespace game::VondrelConsentDialog {

namespace {

// The publisher's blue, opaque.
constexpr engine::Color BUTTON_BODY{66.0f / 255.0f, 179.0f / 255.0f, 1.0f, 1.0f};

std::string English(int sentence) { return ConsentTexts::Get(sentence, ConsentTexts::ENGLISH); }

}  // namespace

std::shared_ptr<platform::ConsentDialog> ConstructConsentDialog() {
    auto dialog = std::make_shared<platform::ConsentDialog>();
    dialog->title = English(SentenceId::CONSENT_DIALOG_TITLE);
    dialog->AddText(English(SentenceId::CONSENT_SENTENCE));
    platform::ConsentDialogToggle toggle;
    toggle.id = ADS_TOGGLE_ID;
    toggle.onText = English(SentenceId::CONSENT_DIALOG_YES);
    toggle.offText = English(SentenceId::CONSENT_DIALOG_NO);
    toggle.descriptionFollowsState = true;
    // Must agree with the manager's isGranted, which restarts at false for a new dialog: if the
    // button is pressed with no toggle reported, the answer is a refusal.
    toggle.isOn = false;
    dialog->AddToggle(std::move(toggle));
    dialog->AddText(English(SentenceId::CONSENT_EXPLANATION));
    dialog->AddButton(
        {OK_BUTTON_ID, English(SentenceId::CONSENT_DIALOG_DONE), engine::Color::White(), BUTTON_BODY});
    return dialog;
}

}  // namespace game::VondrelConsentDialog

/*
 * Assembles the consent dialog element by element, in the order the player reads it. The texts
 * must come unaltered from ConsentTexts, because the consent manager translates most of them by
 * comparing them with the same English lines.
 */
#include "game/ads/vondrel_consent_dialog.h"

#include <string>

#include "engine/math.h"
#include "game/ads/consent_texts.h"
#include "platform/ads/consent_dialog.h"

namespace game::VondrelConsentDialog {

namespace {

// The publisher's blue, opaque.
constexpr engine::Color BUTTON_BODY{66.0f / 255.0f, 179.0f / 255.0f, 1.0f, 1.0f};

using ConsentTexts::Line;

std::string English(Line line) { return std::string(ConsentTexts::Get(line, ConsentTexts::ENGLISH)); }

}  // namespace

std::shared_ptr<platform::ConsentDialog> ConstructConsentDialog() {
    auto dialog = std::make_shared<platform::ConsentDialog>();
    dialog->title = English(Line::DialogTitle);
    dialog->AddText(English(Line::ConsentSentence));
    platform::ConsentDialogToggle toggle;
    toggle.id = ADS_TOGGLE_ID;
    toggle.onText = English(Line::DialogYes);
    toggle.offText = English(Line::DialogNo);
    toggle.descriptionFollowsState = true;
    // Matches the manager's isGranted, which starts false for each dialog: Done pressed with no
    // toggle reported revokes consent.
    toggle.isOn = false;
    dialog->AddToggle(std::move(toggle));
    dialog->AddText(English(Line::Explanation));
    dialog->AddButton({OK_BUTTON_ID, English(Line::DialogDone), engine::Color::White(), BUTTON_BODY});
    return dialog;
}

}  // namespace game::VondrelConsentDialog

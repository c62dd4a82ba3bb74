/*
 * Mirrors the module's current consent dialog onto one fixed set of widgets and passes the
 * player's input back to it. Each frame compares the showing dialog with the one last filled in; a
 * change refills the widgets and switches the panel. The ids picked up during the fill then
 * address the dialog's check box and button when the widgets are used. The dialog keeps the check
 * box state, so the texts are reread from it after a change.
 */
#include "game/ads/consent_dialog_screen.h"

#include <variant>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "platform/ads/consent_dialog.h"

namespace game {
namespace {

using platform::ConsentDialogs;

void SetText(engine::Text* widget, const std::string& text) {
    if (widget != nullptr) widget->text = text;
}

void Append(engine::Text* widget, const std::string& text) {
    if (widget == nullptr) return;
    // With "A" already in the widget, "B" follows after a blank line; an empty widget takes the
    // text without a leading gap.
    if (!widget->text.empty()) widget->text += "\n\n";
    widget->text += text;
}

}  // namespace

void ConsentDialogScreen::OnEnable() {
    if (toggle != nullptr) toggle->OnValueChanged.Add<&ConsentDialogScreen::ToggleChanged>(this);
    if (button != nullptr) button->OnClick.Add<&ConsentDialogScreen::Press>(this);
}

void ConsentDialogScreen::OnDisable() {
    if (toggle != nullptr) toggle->OnValueChanged.Remove<&ConsentDialogScreen::ToggleChanged>(this);
    if (button != nullptr) button->OnClick.Remove<&ConsentDialogScreen::Press>(this);
}

void ConsentDialogScreen::OnFrame() {
    platform::ConsentDialog* showing = ConsentDialogs::Showing();
    // The fill runs once for each change of dialog, not every frame; a change to null skips it and
    // just hides the panel.
    if (showing == shown_) return;
    shown_ = showing;
    if (showing != nullptr) Fill(*showing);
    if (panel != nullptr) panel->SetActive(showing != nullptr);
}

void ConsentDialogScreen::Fill(platform::ConsentDialog& dialog) {
    SetText(title, dialog.title);
    SetText(textAbove, "");
    SetText(textBelow, "");
    toggleId_.clear();
    buttonId_.clear();
    for (const platform::ConsentDialogElement& element : dialog.content) {
        if (const auto* text = std::get_if<platform::ConsentDialogText>(&element)) {
            // The id doubles as a position mark: while it is empty no check box has been met. For
            // text, check box, text, text, the first goes above and the last two are joined below.
            Append(toggleId_.empty() ? textAbove : textBelow, text->text);
        } else if (const auto* box = std::get_if<platform::ConsentDialogToggle>(&element)) {
            if (!toggleId_.empty()) {
                engine::Log::Warning("Consent dialog: only the first check box is shown, not \"{}\"",
                                     box->id);
                continue;
            }
            toggleId_ = box->id;
            // Set without raising the change event, so filling the widgets does not write back
            // into the dialog.
            if (toggle != nullptr) toggle->SetIsOn(box->isOn, false);
        } else if (const auto* press = std::get_if<platform::ConsentDialogButton>(&element)) {
            if (!buttonId_.empty()) {
                engine::Log::Warning("Consent dialog: only the first button is shown, not \"{}\"", press->id);
                continue;
            }
            buttonId_ = press->id;
            SetText(buttonText, press->title);
            if (buttonText != nullptr) buttonText->color = press->titleColor;
            if (buttonFace != nullptr) buttonFace->color = press->bodyColor;
        }
    }
    if (toggle != nullptr) toggle->Object().SetActive(!toggleId_.empty());
    ShowToggleState();
}

void ConsentDialogScreen::ShowToggleState() {
    platform::ConsentDialog* dialog = ConsentDialogs::Showing();
    const platform::ConsentDialogToggle* box = dialog != nullptr ? dialog->FindToggle(toggleId_) : nullptr;
    if (box == nullptr) return;
    SetText(toggleText, box->isOn ? box->onText : box->offText);
    const bool follows = box->descriptionFollowsState;
    // The off description needs both an unticked box and the follow flag; without the flag the on
    // description stays up in either state.
    SetText(toggleDescription, follows && !box->isOn ? box->offDescription : box->onDescription);
}

void ConsentDialogScreen::ToggleChanged(bool isOn) {
    platform::ConsentDialog* dialog = ConsentDialogs::Showing();
    // The dialog may have changed since the last frame's fill, and a new one must not receive an
    // answer given to the texts of the old.
    if (dialog == nullptr || dialog != shown_ || toggleId_.empty()) return;
    dialog->SetToggle(toggleId_, isOn);
    ShowToggleState();
}

void ConsentDialogScreen::Press() {
    platform::ConsentDialog* dialog = ConsentDialogs::Showing();
    if (dialog != nullptr && dialog == shown_ && !buttonId_.empty()) dialog->PressButton(buttonId_);
}

}  // namespace game

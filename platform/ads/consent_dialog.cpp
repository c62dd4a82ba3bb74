/*
 * Takes a consent dialog from its building to the player's answer. Texts, check boxes and buttons
 * are added in display order, and Show puts the dialog into the one shared slot. PressButton
 * empties that slot and raises the completion event with the button's id and the state of the
 * check boxes. Dismiss empties it too but raises nothing.
 */
#include "platform/ads/consent_dialog.h"

#include "engine/log.h"

namespace platform {

namespace {

struct ShowingDialog {
    std::shared_ptr<ConsentDialog> dialog;
    bool dismissible = false;
};

ShowingDialog& State() {
    static ShowingDialog state;
    return state;
}

ConsentDialogResults ResultsOf(const ConsentDialog& dialog, std::string_view buttonId) {
    ConsentDialogResults results{std::string(buttonId), {}};
    for (const ConsentDialogElement& element : dialog.content)
        if (const auto* toggle = std::get_if<ConsentDialogToggle>(&element))
            results.toggles.emplace_back(toggle->id, toggle->isOn);
    return results;
}

}  // namespace

void ConsentDialog::AddText(std::string text) { content.emplace_back(ConsentDialogText{std::move(text)}); }
void ConsentDialog::AddToggle(ConsentDialogToggle toggle) { content.emplace_back(std::move(toggle)); }
void ConsentDialog::AddButton(ConsentDialogButton button) { content.emplace_back(std::move(button)); }

ConsentDialogToggle* ConsentDialog::FindToggle(std::string_view id) {
    // With two check boxes of the same id the first is found, although ResultsOf lists both.
    for (ConsentDialogElement& element : content)
        if (auto* toggle = std::get_if<ConsentDialogToggle>(&element); toggle != nullptr && toggle->id == id)
            return toggle;
    return nullptr;
}

void ConsentDialog::SetToggle(std::string_view id, bool isOn) {
    ConsentDialogToggle* toggle = FindToggle(id);
    if (toggle == nullptr) {
        engine::Log::Warning("Consent dialog has no check box \"{}\"", id);
        return;
    }
    // No event without a change, so a listener that sets the same value again does not start a
    // loop.
    if (toggle->isOn == isOn) return;
    toggle->isOn = isOn;
    OnToggleStateUpdated.Raise(*this, toggle->id, isOn);
}

void ConsentDialog::PressButton(std::string_view id) {
    bool known = false;
    for (const ConsentDialogElement& element : content)
        if (const auto* button = std::get_if<ConsentDialogButton>(&element))
            known = known || button->id == id;
    // Checked before closing, so an unknown id leaves the dialog open.
    if (!known) {
        engine::Log::Warning("Consent dialog has no button \"{}\"", id);
        return;
    }
    // The slot may hold the last reference, and the dialog must live through the event below.
    // Closing first also frees the slot, so a listener can show the next dialog at once.
    std::shared_ptr<ConsentDialog> keepAlive = ConsentDialogs::Close(*this);
    OnConsentDialogCompleted.Raise(*this, ResultsOf(*this, id));
}

bool ConsentDialogs::IsShowingAnyConsentDialog() { return State().dialog != nullptr; }

void ConsentDialogs::Show(std::shared_ptr<ConsentDialog> dialog, bool dismissible) {
    if (dialog == nullptr) {
        engine::Log::Warning("No consent dialog to show");
        return;
    }
    if (IsShowingAnyConsentDialog()) {
        engine::Log::Warning("A consent dialog is already showing; the new one is not shown");
        return;
    }
    State() = ShowingDialog{std::move(dialog), dismissible};
}

// Lends a plain pointer, nullptr when nothing shows. It may dangle once the dialog closes, so it
// should not be stored.
ConsentDialog* ConsentDialogs::Showing() { return State().dialog.get(); }

void ConsentDialogs::Dismiss() {
    // A dialog shown as not dismissible stays until a button is pressed or Reset is called.
    if (State().dialog != nullptr && State().dismissible) State() = ShowingDialog{};
}

std::shared_ptr<ConsentDialog> ConsentDialogs::Close(const ConsentDialog& dialog) {
    // Compares identity, so a dialog that is not the one showing cannot close another.
    if (State().dialog.get() != &dialog) return nullptr;
    return std::exchange(State(), ShowingDialog{}).dialog;
}

void ConsentDialogs::Reset() { State() = ShowingDialog{}; }

}  // namespace platform

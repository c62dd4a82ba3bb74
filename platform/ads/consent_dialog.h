#pragma once
// The mobile services package's ready-made consent dialog: a title and a column of texts, check boxes and
// buttons, built by the game as data. The front end draws the one showing; the player (or a test) flips
// its check boxes and presses a button, which completes it. Only one consent dialog is on screen at once.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/static_state.h"

namespace platform {

struct ConsentDialogText {
    std::string text;
};

struct ConsentDialogToggle {
    std::string id;
    std::string title;
    std::string onText;
    std::string offText;
    // Shown under the check box; with descriptionFollowsState it switches between the two with the box.
    std::string onDescription;
    std::string offDescription;
    bool descriptionFollowsState = false;
    bool isOn = false;
};

struct ConsentDialogButton {
    std::string id;
    std::string title;
    engine::Color titleColor = engine::Color::White();
    engine::Color bodyColor = engine::Color::Black();
};

using ConsentDialogElement = std::variant<ConsentDialogText, ConsentDialogToggle, ConsentDialogButton>;

// What the player chose: the button that closed the dialog and the final state of each check box.
struct ConsentDialogResults {
    std::string buttonId;
    std::vector<std::pair<std::string, bool>> toggles;
};

class ConsentDialog {
public:
    std::string title;
    std::vector<ConsentDialogElement> content;

    // The dialog, the check box id and its new state.
    engine::Event<ConsentDialog&, const std::string&, bool> OnToggleStateUpdated;
    engine::Event<ConsentDialog&, const ConsentDialogResults&> OnConsentDialogCompleted;

    void AddText(std::string text);
    void AddToggle(ConsentDialogToggle toggle);
    void AddButton(ConsentDialogButton button);

    ConsentDialogToggle* FindToggle(std::string_view id);
    // The player's actions; an unknown id is logged and changes nothing.
    void SetToggle(std::string_view id, bool isOn);
    // Closes the dialog (when it is the one showing) and reports the results.
    void PressButton(std::string_view id);
};

class ConsentDialogs {
public:
    ConsentDialogs() = delete;

    static bool IsShowingAnyConsentDialog();
    // Refused (logged) while another consent dialog is on screen. A dialog that is not dismissible can
    // only be closed by one of its buttons.
    static void Show(std::shared_ptr<ConsentDialog> dialog, bool dismissible);
    static ConsentDialog* Showing();
    // The back button: closes a dismissible dialog without results.
    static void Dismiss();

    static void Reset();

private:
    friend class ConsentDialog;
    // Takes the dialog off screen; the caller keeps it alive while it reports its results.
    static std::shared_ptr<ConsentDialog> Close(const ConsentDialog& dialog);
};

inline const engine::StaticState::Registrar consentDialogsReset{"ConsentDialogs", &ConsentDialogs::Reset};

}  // namespace platform

#pragma once
// The phone's native alert dialog: a title, a message and its buttons. Only one is on screen at a time;
// a newer alert replaces the one showing. The front end draws Current() and calls Answer with the
// button the player pressed; tests do the same.

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/static_state.h"

namespace platform {

struct NativeAlertModel {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // Index into buttons once answered; -1 while open.
    int answer = -1;
};

class NativeAlert {
public:
    NativeAlert() = delete;

    // An empty button list gets one "OK" button.
    static void Show(std::string title, std::string message, std::vector<std::string> buttons = {});
    static bool IsShowing();
    // The alert on screen, or the last one answered (answer set), or nullptr before any.
    static const NativeAlertModel* Current();
    // Closes the alert with the button at `index`; an index out of range is logged and ignored.
    static void Answer(int index);
    // How many alerts were shown since the last Reset.
    static int ShownCount();

    // The index of the pressed button.
    static inline engine::Event<int> OnAnswered;

    static void Reset();
};

inline const engine::StaticState::Registrar nativeAlertReset{"NativeAlert", &NativeAlert::Reset};

}  // namespace platform

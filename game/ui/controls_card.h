#pragma once
// The controls of the device in the player's hands (keyboard, gamepad or touch: whichever gave the last
// input), shown once, at the start of a new player's first race: the tutorial's. Nobody should meet the
// brake prompt without knowing its key. The race waits under the card until it is closed, by its button
// (a click, Return or pad A, through the focus; Escape too).

#include "engine/component.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
}

namespace game {

class ControlsCard : public engine::Component {
public:
    // Preference store: 1 once the card was shown.
    static constexpr const char* SHOWN_KEY = "ControlsCardShown";

    engine::SceneObject* card = nullptr;
    engine::SceneObject* keyboardText = nullptr;
    engine::SceneObject* gamepadText = nullptr;
    engine::SceneObject* touchText = nullptr;

    // The race is the tutorial's first one and the card was never shown.
    static bool Due();
    bool Showing() const;
    // A card is up in the race scene: the menus' focus takes the keys, though the race counts as on.
    static bool AnyShowing() { return shown_ != nullptr; }
    static void Reset() { shown_ = nullptr; }
    void Close();

    void OnStart() override;
    void OnDisable() override;

private:
    static inline const ControlsCard* shown_ = nullptr;
};

inline const engine::StaticState::Registrar controlsCardReset{"ControlsCard", &ControlsCard::Reset};

}  // namespace game

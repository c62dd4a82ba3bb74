#pragma once
// The advertising-consent check box of the options menu: shows whether the player has granted consent,
// and lets them grant or revoke it at any time, confirming the change with a native alert (English when
// the game's language is English, Spanish otherwise). It sits beside the options' game-services buttons.

#include "engine/component.h"

namespace engine {
class Toggle;
}

namespace game {

class ButtonServicesConsent : public engine::Component {
public:
    engine::Toggle* consentToggle = nullptr;

    // The advertising module's consent is granted.
    static bool Consent();

    void ChangeConsent(bool ticked);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

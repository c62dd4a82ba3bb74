#pragma once
// The caption of the options' sign-in button: "Sign in" while signed out, "Sign out" while signed in.

#include "engine/component.h"

namespace engine {
class Text;
}

namespace game {

class SignInLabel : public engine::Component {
public:
    engine::Text* text = nullptr;

    void OnEnable() override;
    void OnFrame() override;

private:
    void Show(bool signedIn);
    bool signedIn_ = false;
};

}  // namespace game

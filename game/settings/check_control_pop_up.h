#pragma once
// A notice about the control scheme that a player closes once for good: hidden when it starts if the
// preference "ClosedPopUp" is 1; its close button stores 1 and hides it.

#include "engine/component.h"

namespace game {

class CheckControlPopUp : public engine::Component {
public:
    static constexpr const char* CLOSED_KEY = "ClosedPopUp";

    void OnStart() override;
    void Close();
};

}  // namespace game

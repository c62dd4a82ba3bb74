#pragma once
// The race screen's way out: back to the main menu, unpausing first so the menu runs at normal speed.

#include "engine/component.h"

namespace game {

class InGameButtons : public engine::Component {
public:
    static inline constexpr const char* MENU_SCENE = "MainMenu";

    void BackMenu();
};

}  // namespace game

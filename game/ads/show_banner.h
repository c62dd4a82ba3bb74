#pragma once
// Shows the banner while its screen is enabled and hides it when the screen goes, whatever the ad
// manager's `autoShowBanner` says.

#include "engine/component.h"

namespace game {

class ShowBanner : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

#pragma once
// Starts the mobile services package (adverts, consent, game services, notifications) when its scene
// object is created, unless it is already running.

#include "engine/component.h"

namespace game {

class MobileServicesInitializer : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace game

#pragma once
// On the player's car: sets its input component's automatic throttle from the preference
// "AutoAcceleration" (on when it reads "True"), then announces that the player's vehicle is spawned (the
// sensitivity sliders load the driving settings again on it). The one place the switch is set.

#include "engine/component.h"
#include "engine/event.h"
#include "game/vehicle/race_link.h"

namespace game {

class AuxAutoAcceleration : public engine::Component {
public:
    static constexpr const char* AUTO_ACCELERATION_KEY = "AutoAcceleration";
    static inline engine::Event<>& VehicleSpawned = RaceLink::onVehicleSpawned;
    static void NotifyVehicleSpawned() { VehicleSpawned.Raise(); }

    void OnStart() override;
};

}  // namespace game

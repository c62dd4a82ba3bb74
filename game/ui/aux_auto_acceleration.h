#pragma once
// On the player's car: switches its input component to accelerate by itself, then announces that the
// player's vehicle is spawned (the sensitivity sliders load the driving settings again on it).

#include "engine/component.h"
#include "engine/event.h"
#include "game/vehicle/race_link.h"

namespace game {

class AuxAutoAcceleration : public engine::Component {
public:
    static inline engine::Event<>& VehicleSpawned = RaceLink::onVehicleSpawned;
    static void NotifyVehicleSpawned() { VehicleSpawned.Raise(); }

    void OnStart() override;
};

}  // namespace game

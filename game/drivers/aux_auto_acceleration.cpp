/*
 * Applies the stored throttle preference to the car once at start, and raises the spawn event even
 * when there is no PlayerControl to switch.
 */
#include "game/drivers/aux_auto_acceleration.h"

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "game/drivers/player_control.h"

namespace game {

void AuxAutoAcceleration::OnStart() {
    if (auto* control = GetComponent<PlayerControl>()) {
        // The match is exact: "true" or "1" leaves it off.
        control->autoAcceleration = engine::Prefs::GetString(AUTO_ACCELERATION_KEY) == "True";
    } else {
        engine::Log::Warning("AuxAutoAcceleration on '{}': no PlayerControl to switch", Object().name);
    }
    NotifyVehicleSpawned();
}

}  // namespace game

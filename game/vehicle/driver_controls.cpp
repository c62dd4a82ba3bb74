/*
 * Stateless wrappers over the engine's input, so each call reads the axis or key anew.
 */
#include "game/vehicle/driver_controls.h"

#include "engine/input.h"

namespace game::DriverControls {

float Horizontal() { return engine::Input::GetAxis(engine::Input::HORIZONTAL); }
float Vertical() { return engine::Input::GetAxis(engine::Input::VERTICAL); }
bool HandBrakeHeld() { return engine::Input::GetKey(engine::KeyCode::Space); }

}  // namespace game::DriverControls

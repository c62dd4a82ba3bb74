/*
 * Passes the tests' two axis values and hand brake unchanged to the engine's input, the brake as
 * the Space key.
 */
#include "input_feed.h"

#include "engine/input.h"

namespace vehicle_test {

void SetHorizontal(float value) { engine::Input::SetAxis(engine::Input::HORIZONTAL, value); }
void SetVertical(float value) { engine::Input::SetAxis(engine::Input::VERTICAL, value); }
void SetHandBrake(bool held) { engine::Input::SetKey(engine::KeyCode::Space, held); }

}  // namespace vehicle_test

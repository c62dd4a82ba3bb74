#pragma once
// The controls a car reads, kept in a source of their own: the engine's input header and its curve
// header both declare a `Key` in namespace engine (a keyboard key and a curve key), so no source that
// works with curves can include the input model directly.

namespace game::DriverControls {

float Horizontal();    // the "Horizontal" axis, -1 (left) .. 1 (right)
float Vertical();      // the "Vertical" axis, -1 .. 1
bool HandBrakeHeld();  // the space key

}  // namespace game::DriverControls

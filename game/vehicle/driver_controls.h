#pragma once
// The three controls a car reads from the input model.

namespace game::DriverControls {

float Horizontal();    // the "Horizontal" axis, -1 (left) .. 1 (right)
float Vertical();      // the "Vertical" axis, -1 .. 1
bool HandBrakeHeld();  // the space key

}  // namespace game::DriverControls

#pragma once
// Feeds the input model from the vehicle tests, as the front end would.

namespace vehicle_test {

void SetHorizontal(float value);
void SetVertical(float value);
void SetHandBrake(bool held);

}  // namespace vehicle_test

#pragma once
// Feeds the input model from tests. Kept out of the test sources: the engine's input header and its
// curve header both declare engine::Key, so a source that uses curves cannot include the input header.

namespace vehicle_test {

void SetHorizontal(float value);
void SetVertical(float value);
void SetHandBrake(bool held);

}  // namespace vehicle_test

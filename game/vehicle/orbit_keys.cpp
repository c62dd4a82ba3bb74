/*
 * Maps number and function key presses to fixed yaw angles; if several go down in one frame, the
 * last matching check wins.
 */
#include "game/vehicle/orbit_keys.h"

#include "engine/input.h"

namespace game::OrbitKeys {

void Read(float& yaw) {
    using engine::Input::GetKeyDown;
    using K = engine::KeyCode;
    if (GetKeyDown(K::Num1) || GetKeyDown(K::F1)) yaw = 60.0f;
    if (GetKeyDown(K::Num2) || GetKeyDown(K::F2)) yaw = -60.0f;
    if (GetKeyDown(K::Num3) || GetKeyDown(K::F3)) yaw = 0.0f;
    if (GetKeyDown(K::Num4) || GetKeyDown(K::F4)) yaw = 180.0f;
}

}  // namespace game::OrbitKeys

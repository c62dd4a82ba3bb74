/*
 * Adds a yaw step scaled by frame time, so the speed holds at any frame rate.
 */
#include "game/scenery/rotate_object.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace game {

void RotateObject::OnStart() { rotate = true; }

void RotateObject::OnFrame() {
    if (rotate) GetTransform().Rotate({0.0f, DEGREES_PER_SECOND * engine::Time::DeltaTime(), 0.0f});
}

}  // namespace game

#include "game/scenery/rotate.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace game {

void Rotate::OnStart() { angle = GetTransform().EulerAngles(); }

void Rotate::OnFrame() {
    // Accumulated here rather than read back each frame, so the yaw never snaps at +-180 degrees.
    angle.y += DEGREES_PER_SECOND * engine::Time::DeltaTime();
    GetTransform().SetEulerAngles(angle);
}

}  // namespace game

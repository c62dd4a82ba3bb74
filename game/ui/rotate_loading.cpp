#include "game/ui/rotate_loading.h"

#include "engine/math.h"
#include "engine/transform.h"

namespace game {

void RotateLoading::OnStart() { StartRoutine(Spin()); }

void RotateLoading::OnDisable() { spinning_ = false; }

engine::Routine RotateLoading::Spin() {
    spinning_ = true;
    co_await engine::EndOfFrame();
    while (speed > 0.0f) {
        // Rolling after the existing rotation lowers the local roll by exactly `speed` (R = Ry Rx Rz).
        engine::Transform& transform = GetTransform();
        transform.localRotation = transform.localRotation * engine::Quaternion::Euler(0.0f, 0.0f, -speed);
        co_await engine::Wait(time);
    }
    co_await engine::NextFrame();
    spinning_ = false;
}

}  // namespace game

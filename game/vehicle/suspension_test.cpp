/*
 * Moves one child along a cosine and shows another while a car overlaps the trigger. Both children
 * are looked up once at the start, and the frame and trigger steps skip a child that was not
 * found.
 */
#include "game/vehicle/suspension_test.h"

#include <cmath>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"

namespace game {

void SuspensionTest::OnStart() {
    dynamic = Object().Find("Dynamic");
    cameraObject = Object().Find("SpecCamera");
    if (cameraObject != nullptr) cameraObject->SetActive(false);
    if (dynamic == nullptr) {
        engine::Log::Warning("SuspensionTest '{}': no child 'Dynamic' to bob", Object().name);
        return;
    }
    originalPos = dynamic->GetTransform().Position();
    time = 0.0f;
}

void SuspensionTest::OnFrame() {
    if (dynamic == nullptr) return;
    // Cosine minus one runs from 0 down to -2, so the child starts at its original height and dips
    // by amplitude at most: 0.3 gives 0 to -0.3 m.
    dynamic->GetTransform().SetPosition(
        {originalPos.x, originalPos.y + (std::cos(time) - 1.0f) * amplitude * 0.5f, originalPos.z});
    time += engine::Time::DeltaTime() * speed;
}

void SuspensionTest::OnTriggerEnter(engine::Collider& other) { ShowCamera(other, true); }

void SuspensionTest::OnTriggerExit(engine::Collider& other) { ShowCamera(other, false); }

void SuspensionTest::ShowCamera(const engine::Collider& other, bool shown) {
    if (cameraObject == nullptr || other.Object().GetComponentInParent<ArcadeCar>() == nullptr) return;
    cameraObject->SetActive(shown);
}

}  // namespace game

#pragma once
// A rig for looking at a car's suspension outside races: it bobs its child "Dynamic" up and down on a
// cosine, and shows its child camera "SpecCamera" while a car is inside its trigger.

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class SuspensionTest : public engine::Component {
public:
    float amplitude = 0.3f;  // metres of bob
    float speed = 1.0f;      // radians of bob phase per second

    engine::Vector3 originalPos;
    float time = 0.0f;
    engine::SceneObject* dynamic = nullptr;
    engine::SceneObject* cameraObject = nullptr;

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void ShowCamera(const engine::Collider& other, bool shown);
};

}  // namespace game

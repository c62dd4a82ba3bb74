#pragma once
// A brake zone: a trigger volume on the road before a sharp corner. When the player's car (tagged
// "Player") enters it, the brake window of `timeActive` seconds opens (GameEventsManager::
// OnBrakeZoneActive, answered by QtEGuiButtons) once, however many of the car's colliders cross it.
// Computer cars pass through it without effect.

#include "engine/component.h"

namespace game {

class QtEAreas : public engine::Component {
public:
    float timeActive = 1.0f;  // seconds the brake window stays open

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    int playerCollidersInside_ = 0;
};

}  // namespace game

#pragma once
// The in-race switch between the chase view and the first-person view. When the player's car becomes
// active it sets the race camera up from the saved choice ("ChaseCamera", chase by default); the button
// on the same object toggles the view and saves the new choice.
// The saved choice goes through the driving settings store.

#include <string_view>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class DrivingSettingsStore;
class RaceCamera;

class ChangeCamera : public engine::Component {
public:
    static constexpr std::string_view SAVE_KEY = "ChaseCamera";
    static constexpr float CHASE_NEAR_CLIP = 2.3f;
    static constexpr float FIRST_PERSON_NEAR_CLIP = 0.2f;
    // Near clip while the set-up has not yet read the saved choice, per the view it finds.
    static constexpr float SETUP_CHASE_NEAR_CLIP = 3.0f;

    engine::SceneObject* fpHand = nullptr;     // first-person steering hand, tagged "SteeringHand"
    engine::SceneObject* chaseHand = nullptr;  // the body seen from the chase view, tagged "Body"
    RaceCamera* pc = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void Init();
    void ChaseView();
    void FirstPersonView();
    void Toggle();

private:
    void SetNearClip(float nearClip);
    static void Show(engine::SceneObject* object, bool shown);
    void Save(bool chase);

    DrivingSettingsStore* store_ = nullptr;
};

}  // namespace game

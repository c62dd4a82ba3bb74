#pragma once
// A zone of the touch-controls tutorial: a box trigger on the road of the first track. When the
// player's car (tagged "Player") first enters it in a race, it tells whoever explains the controls
// (GameEventsManager::OnControlTriggerDetected) which hint this stretch of road calls for. Its collider
// is on only while the tutorial is due: the touch-zone scheme chosen ("TypeControl" 1) and the
// tutorial not yet passed ("NewControlTutorialPassed" in the save store).

#include "engine/component.h"

namespace game {

class NewControlTrigger : public engine::Component {
public:
    static constexpr const char* TYPE_CONTROL_KEY = "TypeControl";
    // Until a scheme has been chosen the tutorial reads the joystick scheme, so it waits for a player
    // who picked the touch zones.
    static constexpr int UNCHOSEN_SCHEME = 2;
    static constexpr int TOUCH_ZONES = 1;
    static constexpr const char* PASSED_KEY = "NewControlTutorialPassed";

    bool isSteerTrigger = true;  // a steering hint; else a braking hint
    bool isBothSides = false;    // either side of the screen will do
    bool isRight = false;        // the bend turns right
    int sentIndex = 0;           // the hint's sentence in the translation table
    bool isLast = false;         // the tutorial ends with this zone

    // The touch-zone scheme is chosen and the tutorial not passed.
    static bool TutorialDue();

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool told_ = false;  // a car's several colliders, or its next lap, ask for one hint only
};

}  // namespace game

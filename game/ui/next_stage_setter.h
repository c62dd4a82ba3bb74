#pragma once
// The results' NEXT STAGE button: shown after a season stage that earned a star when the stage after it
// is open, it launches that stage as the season screen does, for one gas (or the gas pop-up).

#include "engine/component.h"

namespace engine {
class Button;
}

namespace game {

class StageInfo;

class NextStageSetter : public engine::Component {
public:
    engine::Button* button = nullptr;

    void SetSkin(int pos, int stars);
    void LaunchNextStage();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const StageInfo* next_ = nullptr;
};

}  // namespace game

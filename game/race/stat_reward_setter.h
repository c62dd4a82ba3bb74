#pragma once
// The power-boost offer of a race scene, before the start: watch a video to race this once with one
// statistic (speed, brakes or acceleration) at its maximum. The boosts granted in this race scene are
// kept in the static flags, which the car statistics read.

#include "engine/component.h"
#include "engine/static_state.h"
#include "game/race/game_events_manager.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class StatRewardSetter : public engine::Component {
public:
    static inline bool maxSpeed = false;
    static inline bool maxBrakes = false;
    static inline bool maxAccel = false;

    RewardedStat stat = RewardedStat::SPEED;
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* button = nullptr;
    // The confirmation shown once the video has been watched.
    engine::SceneObject* rewardPanel = nullptr;
    engine::Text* rewardLabel = nullptr;
    engine::Image* rewardIcon = nullptr;

    bool active = false;

    // "SPEED", "BRAKES", "ACCEL".
    static const char* StatName(RewardedStat stat);
    // The picture under UIReferences/: "Speed", "Brakes", "Accel".
    static const char* StatPicture(RewardedStat stat);

    void ShowVideoReward();
    void GetReward();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reset() { maxSpeed = maxBrakes = maxAccel = false; }
};

inline const engine::StaticState::Registrar statRewardSetterReset{"StatRewardSetter", &StatRewardSetter::Reset};

}  // namespace game

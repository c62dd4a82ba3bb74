#pragma once
// A doubling offer of the results pop-up: watch a video to get the race's coins (or experience) again,
// and a second one to get them twice more. The offer shows what the next video adds and hides itself
// after the second; once both offers of the pop-up have had their two videos the game goes back to the
// menu.

#include "engine/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class DuplicateRewardSetter : public engine::Component {
public:
    enum class rewardTypes { px = 0, coins = 1 };

    static inline constexpr const char* MENU_SCENE = "Menu";

    rewardTypes rewardType = rewardTypes::coins;
    engine::Text* currentAmount = nullptr;
    engine::Button* button = nullptr;
    // The other offer of the pop-up.
    DuplicateRewardSetter* neighbour = nullptr;

    bool active = false;
    int amountOfVideos = 0;

    // What one video pays: the race's reward of this offer's kind.
    int BaseAmount() const;
    void SetSkin();
    void ButtonVideoReward();
    void GetVideoReward();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

#pragma once
// A doubling offer of the results pop-up: watch a video to get what the race paid in coins (or
// experience) again, and a second one to get it twice more, so each video doubles the race's pay. The
// offer shows what the next video adds, the reward's own amount what the race has paid in all; it hides
// itself after the second video, or at once when the race paid nothing. Once both offers of the pop-up
// have had their two videos the game goes back to the menu.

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
    // The reward's amount beside the offer: what the race has paid with the videos watched so far.
    engine::Text* earnedAmount = nullptr;
    engine::Button* button = nullptr;
    // The other offer of the pop-up.
    DuplicateRewardSetter* neighbour = nullptr;

    bool active = false;
    int amountOfVideos = 0;

    // What the race paid of this offer's kind, before any video.
    int BaseAmount() const;
    void SetSkin();
    void ButtonVideoReward();
    void GetVideoReward();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

#pragma once
// The results pop-up of a race: title and background by stars, the stars, the finishing position, the
// coins and experience the race paid, remembered for the doubling offers. A quick race is paid here
// ((9 - position) x 50 coins and x 20 experience); a season race was paid by the stage, from one star on,
// so a stage without a star shows (and offers to double) nothing.

#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class EndGameSetter : public engine::Component {
public:
    static inline constexpr const char* MENU_SCENE = "Menu";

    engine::SceneObject* popUp = nullptr;
    engine::Image* background = nullptr;
    engine::Text* title = nullptr;
    std::vector<engine::Toggle*> starsToggle;
    engine::Text* posText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* xpText = nullptr;
    // The doubling offers; when the scene has none, continuing goes straight back to the menu.
    engine::SceneObject* duplicateRewardPanel = nullptr;
    // What three stars ask for, shown while the race earned fewer; its text, when it has one, is set
    // from the race's targets.
    engine::SceneObject* advice = nullptr;

    int currentStars = 0;

    void SetSkin(int pos, int stars);
    void Continue();
    // Asks the car statistics to fetch the selected car's values again.
    void ApplyStats();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

#pragma once
// The results pop-up of a race: title and background by stars, the stars, the finishing position, the
// coins and experience earned. For a quick race it also pays them ((9 - position) x 50 coins and x 20
// experience) and remembers them for the doubling offers; a season race was paid by the stage.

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
    // Shown for a season race that earned no star.
    static inline constexpr int NO_STAR_COINS = 20;
    static inline constexpr int NO_STAR_PX = 5;

    engine::SceneObject* popUp = nullptr;
    engine::Image* background = nullptr;
    engine::Text* title = nullptr;
    std::vector<engine::Toggle*> starsToggle;
    engine::Text* posText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* xpText = nullptr;
    // The doubling offers; when the scene has none, continuing goes straight back to the menu.
    engine::SceneObject* duplicateRewardPanel = nullptr;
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

#pragma once
// One stage button of the season screen. An open stage shows its name and its best stars and opens the
// stage pop-up when pressed; a locked one reads "????", hides its stars, turns grey and does nothing.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class StageInfo;

// Turns on the first `stars` toggles and off the others (the best stars of a stage).
void ShowStars(const std::vector<engine::Toggle*>& toggles, int stars);

class LevelSetter : public engine::Component {
public:
    static inline constexpr const char* LOCKED_NAME = "????";

    const StageInfo* level = nullptr;
    engine::Text* levelName = nullptr;
    std::vector<engine::Toggle*> starsToggle;
    engine::Image* icon = nullptr;
    engine::Color unlockedTint = engine::Color::White();
    engine::Color lockedTint{0.5f, 0.5f, 0.5f, 1.0f};
    // A story (by id) told the first time this stage's pop-up opens; empty for none.
    std::string story;

    void Draw();
    void LevelButton();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Button* button_ = nullptr;
};

}  // namespace game

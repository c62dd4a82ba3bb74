#pragma once
// The level badge. Showing the level also sets the computer drivers' difficulty for the next season
// race ("AiDifficulty": Easy up to level 3, Medium for 4 to 6, Hard from 7).

#include <string_view>

#include "engine/component.h"

namespace engine {
class Text;
}

namespace game {

class PlayerLevelSetter : public engine::Component {
public:
    static inline constexpr const char* DIFFICULTY_KEY = "AiDifficulty";

    engine::Text* myText = nullptr;

    static std::string_view DifficultyForLevel(int level);

    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

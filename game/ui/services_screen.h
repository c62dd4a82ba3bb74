#pragma once
// The game-services screens of the options, achievements or the leaderboard: whichever the services
// are showing is drawn as a list on `root`, one line per row, and closing it closes the services'
// screen. Every achievement the game offers is listed, reached or not.

#include <array>

#include "engine/component.h"
#include "platform/game_services.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class ServicesScreen : public engine::Component {
public:
    static constexpr int ROWS = 5;

    engine::SceneObject* root = nullptr;
    engine::Text* title = nullptr;
    std::array<engine::Text*, ROWS> names{};
    std::array<engine::Text*, ROWS> states{};

    void Close();

    void OnFrame() override;

private:
    void Show(platform::ServicesScreen screen);
    void ShowAchievements();
    void ShowLeaderboards();
    void SetRow(int row, const std::string& name, const std::string& state);

    platform::ServicesScreen shown_ = platform::ServicesScreen::None;
};

}  // namespace game

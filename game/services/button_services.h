#pragma once
// The game-services buttons of the options menu: sign in or out, and the achievements and leaderboards
// buttons, shown exactly while the player is signed in; and the more-games button, which opens the
// publisher's page on the store.

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class ButtonServices : public engine::Component {
public:
    engine::SceneObject* achievementsButtton = nullptr;
    engine::SceneObject* leaderboardsButton = nullptr;
    std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Quenderlyn";

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void ShowGameServices();
    void ButtonLogInOut();
    void ButtonShowAchievements();
    void ButtonShowLeaderboards();
    void ButtonMoreGames();
};

}  // namespace game

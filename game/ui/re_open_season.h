#pragma once
// Switches the menu between its main panel and the season panel. After a season race the menu opens on
// the season (StageManager::reOpenSeason), after a quick race on the main panel. OpenLastLevel opens the
// pop-up of the furthest stage reached along the championship.

#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class LevelSetter;

class ReOpenSeason : public engine::Component {
public:
    engine::SceneObject* main = nullptr;
    engine::SceneObject* season = nullptr;
    // The stage buttons in championship order.
    std::vector<LevelSetter*> levels;
    // A story (by id) told the first time the season shows; empty for none.
    std::string story;

    void ReOpen();
    void ShowSeason();
    void ShowMain();
    void OpenLastLevel();

    void OnStart() override;
};

}  // namespace game

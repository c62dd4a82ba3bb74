#pragma once
// Applies the race preferences written by the launch to the scene's race controller. Each key is read
// only if present; an absent key leaves the scene's own setting.

#include <string>

#include "engine/component.h"

namespace game {

class DataLoader : public engine::Component {
public:
    std::string ResourceFolder = "PlayerVehicles/";

    void LoadRacePreferences();
};

}  // namespace game

#pragma once
// Loads the scene `sceneName`: by itself `time` seconds of game time after it starts (when `autoLoad`
// is set), or when a screen control calls Load.

#include <string>

#include "engine/component.h"

namespace game {

class LoadNext : public engine::Component {
public:
    // "auto" in the scene data; a keyword in C++.
    bool autoLoad = true;
    float time = 0.5f;
    std::string sceneName;

    void Load();

    void OnStart() override;
};

}  // namespace game

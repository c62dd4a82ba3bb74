#pragma once
// The ears of the game: put it on the camera (or the player's car). While enabled it is the listener that
// 3D sounds are placed for; without one the main camera listens.

#include "engine/component.h"

namespace engine {

class AudioListener : public Component {
public:
    // The enabled listener switched on last, or nullptr.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine

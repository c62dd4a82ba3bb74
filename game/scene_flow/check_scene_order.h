#pragma once
// Sends a scene opened on its own (no boot scene has run, so there is no translation table and no
// services) back to the boot scene, build index 0.

#include "engine/component.h"

namespace game {

class CheckSceneOrder : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace game

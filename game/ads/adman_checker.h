#pragma once
// Sends a scene opened on its own (without the boot scene having run, so without an ad manager) back to
// the boot scene, build index 0.

#include "engine/component.h"

namespace game {

class AdmanChecker : public engine::Component {
public:
    void CheckAdmanInstance();

    void OnCreate() override;
};

}  // namespace game

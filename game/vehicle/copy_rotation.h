#pragma once
// Keeps an object lying flat while it copies another object's heading and roll: every frame its world
// rotation becomes (-90, wheel's y, wheel's z) in Euler degrees (a wheel's skid mark or disc decal).

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class CopyRotation : public engine::Component {
public:
    engine::SceneObject* wheel = nullptr;
    // Set from data: the wheel's path below the root of this object's tree, looked up at the start.
    std::string wheelPath;

    void OnStart() override;

    void OnFrame() override;
};

}  // namespace game

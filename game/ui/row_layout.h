#pragma once
// Lines up the shown children of its object from the left, `spacing` apart, skipping hidden ones: a
// locked car's unlock offers sit side by side whichever of them the car has. Children listed in
// `fixed` keep their place.

#include <vector>

#include "engine/component.h"

namespace engine {
class SceneObject;
}

namespace game {

class RowLayout : public engine::Component {
public:
    float start = 0.0f;  // canvas units from the left edge
    float spacing = 10.0f;
    std::vector<const engine::SceneObject*> fixed;

    void OnLateFrame() override;
};

}  // namespace game

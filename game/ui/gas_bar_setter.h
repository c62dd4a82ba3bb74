#pragma once
// The gas bar: filled to gas / full gas, in its ordinary colour, turning to the warning colour when
// only a race or two are left in the tank (a full tank drawn in the warning red read as a problem).

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Image;
}

namespace game {

class GasBarSetter : public engine::Component {
public:
    static inline constexpr int LOW_GAS = 2;  // races left at which the bar warns

    engine::Image* myImg = nullptr;
    engine::Color okColor{0.33f, 0.85f, 0.47f, 1.0f};
    engine::Color lowColor{0.92f, 0.30f, 0.28f, 1.0f};

    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

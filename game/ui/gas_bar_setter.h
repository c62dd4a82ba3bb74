#pragma once
// The gas bar: filled to gas / full gas.

#include "engine/component.h"

namespace engine {
class Image;
}

namespace game {

class GasBarSetter : public engine::Component {
public:
    engine::Image* myImg = nullptr;

    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

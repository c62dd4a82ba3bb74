/*
 * Shows the gas as text: OnCreate finds the text on its object, SetValue rewrites it.
 */
#pragma once
// The gas counter: "7/10".

#include "engine/component.h"

namespace engine {
class Text;
}

namespace game {

class GasSetter : public engine::Component {
public:
    engine::Text* myText = nullptr;

    void SetValue();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

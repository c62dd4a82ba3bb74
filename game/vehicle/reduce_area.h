#pragma once
// A slow zone: a trigger volume on the track that caps the speed of every car inside it to a share of
// the car's own top speed (ReduceSpeedArea on the car does the braking). Tags its object "ReduceArea".

#include "engine/component.h"

namespace game {

class ReduceArea : public engine::Component {
public:
    static constexpr const char* TAG = "ReduceArea";

    // Speed cut, percent of the top speed: at 20 a car is braked above 80 % of its top speed. 0 or less
    // is no cut at all.
    float percentage = 20.0f;

    void OnCreate() override;
};

}  // namespace game

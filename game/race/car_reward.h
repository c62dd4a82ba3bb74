#pragma once
// Marks the car given as a race reward on the results screen; it carries no settings and does nothing.

#include "engine/component.h"

namespace game {

class CarReward : public engine::Component {};

}  // namespace game

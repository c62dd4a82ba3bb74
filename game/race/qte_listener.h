#pragma once
// Marks an object that takes part in the brake-zone prompts; it has no settings and does nothing itself.

#include "engine/component.h"

namespace game {

class QtEListener : public engine::Component {};

}  // namespace game

/*
 * Sets the tag that ReduceSpeedArea compares before looking up this component.
 */
#include "game/vehicle/reduce_area.h"

#include "engine/scene_object.h"

namespace game {

void ReduceArea::OnCreate() { Object().tag = TAG; }

}  // namespace game

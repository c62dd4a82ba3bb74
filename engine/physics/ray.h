#pragma once
// A ray: an origin and a direction. The ray casts normalise the direction, so callers may pass any length.

#include "engine/math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    constexpr Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_) {}
    Vector3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

}  // namespace engine

#pragma once
// How loud and how far to one side a sound at a point is for the listener.

#include "engine/math.h"

namespace engine {

struct ListenerPose {
    Vector3 position = Vector3::Zero();
    Vector3 right = Vector3::Right();
};

struct SpatialMix {
    float gain = 1.0f;  // 0..1
    float pan = 0.0f;   // -1 left .. 1 right
};

// Full gain up to `minDistance`, then falling as minDistance / distance (what the ear expects of a point
// source) and tapered linearly to silence at `maxDistance`, so distant cars cost no voice loudness and
// nothing pops when a sound crosses the edge. The pan follows the listener's right vector, kept short of
// the hard sides because a sound in one ear only is tiring in headphones.
SpatialMix Spatialise(const ListenerPose& listener, Vector3 source, float minDistance, float maxDistance);

}  // namespace engine

/*
 * Works out a voice's gain from its distance and its pan from its direction against the listener's
 * right vector.
 */
#include "engine/audio/spatial_mix.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float STEREO_WIDTH = 0.8f;
// Closer than this the direction is meaningless (the sound is at the listener's head).
constexpr float CENTRE_RADIUS = 0.01f;

// With limits 1 and 500, a distance of 10 gives 0.1 * 490 / 499, about 0.098.
float DistanceGain(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    const float inverse = minDistance / distance;
    const float taper = (maxDistance - distance) / (maxDistance - minDistance);
    return inverse * taper;
}

}  // namespace

SpatialMix Spatialise(const ListenerPose& listener, Vector3 source, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, CENTRE_RADIUS);
    // Runs after the minimum is raised, so the limits stay ordered. When they are equal,
    // DistanceGain returns early instead of dividing by zero in the taper.
    maxDistance = std::max(maxDistance, minDistance);
    const Vector3 offset = source - listener.position;
    const float distance = offset.Magnitude();
    SpatialMix mix;
    mix.gain = DistanceGain(distance, minDistance, maxDistance);
    // Otherwise the pan stays centred, and the offset is not divided by a near-zero distance.
    if (distance > CENTRE_RADIUS)
        mix.pan = STEREO_WIDTH *
                  std::clamp(Vector3::Dot(offset / distance, listener.right.Normalized()), -1.0f, 1.0f);
    return mix;
}

}  // namespace engine

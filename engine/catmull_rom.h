#pragma once
// The uniform Catmull-Rom curve through four control points: the track's centre line is drawn with it
// and the computer cars' waypoint circuit is sampled with it, so both must be the very same curve.

#include "engine/math.h"

namespace engine {

// The point at t in [0, 1] between p1 and p2; p0 and p3 set the tangents there.
inline Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace engine

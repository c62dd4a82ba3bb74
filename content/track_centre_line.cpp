/*
 * Turns a track's control points into a closed line and finds the position and heading at a given
 * distance along the lap. The sampler traces a dense curve, measures it with Cumulative, then
 * walks it through FrameAtDistance in even steps. A line does not repeat its first point, so
 * indices wrap; its cumulative table has one entry more than the line and must be built from that
 * same line.
 */
#include "content/track_centre_line.h"

#include <algorithm>
#include <cmath>

#include "content/track_file.h"
#include "engine/catmull_rom.h"

namespace content {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Heading runs from the neighbour behind to the one ahead. Adding n before subtracting 1 keeps the
// unsigned index from wrapping below zero at i = 0. The line must not be empty, as n is a divisor.
TrackFrame FrameAt(const std::vector<Vector3>& line, std::size_t i) {
    const std::size_t n = line.size();
    const Vector3 ahead = line[(i + 1) % n];
    const Vector3 behind = line[(i + n - 1) % n];
    Vector3 forward = ahead - behind;
    forward.y = 0.0f;
    forward = forward.Normalized();
    return {line[i], forward, Vector3::Cross(Vector3::Up(), forward).Normalized()};
}

TrackFrame FrameAtDistance(const std::vector<Vector3>& line, const std::vector<float>& cumulative,
                           float distance) {
    const float length = cumulative.back();
    distance = std::fmod(distance, length);
    if (distance < 0.0f) distance += length;
    // With cumulative {0, 10, 25} and distance 12, the first entry above 12 is index 2, so segment
    // 1 is used and t is 2/15.
    const auto it = std::upper_bound(cumulative.begin(), cumulative.end(), distance);
    const std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, it - cumulative.begin() - 1));
    const std::size_t n = line.size();
    const float segment = cumulative[i + 1] - cumulative[i];
    const float t = segment > 0.0f ? (distance - cumulative[i]) / segment : 0.0f;
    TrackFrame a = FrameAt(line, i % n);
    const TrackFrame b = FrameAt(line, (i + 1) % n);
    a.position = Vector3::Lerp(a.position, b.position, t);
    a.forward = (a.forward + (b.forward - a.forward) * t).Normalized();
    // Rebuilt from the blended forward so that the two stay at right angles.
    a.right = Vector3::Cross(Vector3::Up(), a.forward).Normalized();
    return a;
}

std::vector<float> Cumulative(const std::vector<Vector3>& line) {
    std::vector<float> out(line.size() + 1, 0.0f);
    for (std::size_t i = 0; i < line.size(); ++i)
        out[i + 1] = out[i] + Vector3::Distance(line[i], line[(i + 1) % line.size()]);
    return out;
}

Quaternion FacingAlong(Vector3 forward) { return Quaternion::LookRotation(forward, Vector3::Up()); }

std::vector<Vector3> SampleCentreLine(const TrackDefinition& track, float spacing) {
    // Dense parameter sampling first, then resampling at even arc lengths.
    const auto& cp = track.controlPoints;
    const std::size_t n = cp.size();
    std::vector<Vector3> dense;
    constexpr int STEPS = 64;
    auto at = [&](std::size_t i) {
        const Vector2 p = cp[i % n];
        return Vector3{p.x, ROAD_Y, p.y};
    };
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < STEPS; ++k)
            dense.push_back(engine::CatmullRom(at(i + n - 1), at(i), at(i + 1), at(i + 2),
                                               static_cast<float>(k) / static_cast<float>(STEPS)));
    const std::vector<float> cumulative = Cumulative(dense);
    const float length = cumulative.back();
    // Rounding to a whole count closes the lap evenly: 1003 m at spacing 4 gives 251 samples about
    // 3.996 m apart.
    const int count = std::max(8, static_cast<int>(std::round(length / spacing)));
    std::vector<Vector3> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(
            FrameAtDistance(dense, cumulative, length * static_cast<float>(i) / static_cast<float>(count))
                .position);
    return out;
}

float CentreLineLength(const std::vector<Vector3>& line) {
    return line.empty() ? 0.0f : Cumulative(line).back();
}

}  // namespace content

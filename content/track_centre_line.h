#pragma once
// The centre line of a track: its control points sampled into a closed line at even spacing, the
// cumulative distances along it, and the frame (position, forward, right on the ground plane) at a
// sample or at any distance along the lap. Every piece of the track, road meshes and race objects
// alike, is laid out in these frames.

#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace content {

struct TrackDefinition;

constexpr float ROAD_Y = 0.0f;

// A frame along the closed centre line: position, forward and right (on the ground plane).
struct TrackFrame {
    engine::Vector3 position;
    engine::Vector3 forward;
    engine::Vector3 right;
};

// The centre line sampled about every `spacing` metres along its length, closed (the first point is not
// repeated), starting at the start line.
std::vector<engine::Vector3> SampleCentreLine(const TrackDefinition& track, float spacing);
float CentreLineLength(const std::vector<engine::Vector3>& line);

TrackFrame FrameAt(const std::vector<engine::Vector3>& line, std::size_t i);
// Position and frame at an arc distance along the line (wrapped).
TrackFrame FrameAtDistance(const std::vector<engine::Vector3>& line, const std::vector<float>& cumulative,
                           float distance);
// Distance from the first point to each point along the closed line, the whole lap last.
std::vector<float> Cumulative(const std::vector<engine::Vector3>& line);
engine::Quaternion FacingAlong(engine::Vector3 forward);

}  // namespace content

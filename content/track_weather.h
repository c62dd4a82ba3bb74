#pragma once
// The weathers a track scene may get: rain (grey sky, close fog, falling streaks) and snow (pale sky,
// white fog, slow drifting flakes), under one WeatherManager object "Weather" with the track's chance.

namespace engine {
class Scene;
}

namespace content {

struct TrackDefinition;

void BuildWeather(engine::Scene& scene, const TrackDefinition& track);

}  // namespace content

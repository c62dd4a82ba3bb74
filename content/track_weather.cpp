/*
 * Builds the "Weather" object of a track scene. Each name in the track's list is turned by Look
 * into a sky and a tuning function, and gets an inactive child object with tuned particles. The
 * manager collects sky and particles in two lists, where the same index means the same weather.
 */
#include "content/track_weather.h"

#include "content/track_builder.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/race/weather_manager.h"
#include "game/race/weather_particles.h"

namespace content {

namespace {

using engine::Color;

struct Weather {
    game::SkyLook sky;
    void (*tune)(game::WeatherParticles&);
};

// Sway is not set here and wind is not set in Snow, so those keep the component's defaults.
void Rain(game::WeatherParticles& fx) {
    fx.count = 450;
    fx.size = {0.025f, 0.8f, 0.025f};
    fx.fallSpeed = 18.0f;
    fx.wind = {1.5f, 0.0f, 0.0f};
    fx.color = {0.78f, 0.84f, 0.95f, 0.55f};
}

void Snow(game::WeatherParticles& fx) {
    fx.count = 500;
    fx.size = {0.12f, 0.12f, 0.12f};
    fx.fallSpeed = 2.2f;
    fx.sway = 0.8f;
    fx.color = {1.0f, 1.0f, 1.0f, 0.9f};
}

// Names match exactly, case included. On false `out` is untouched and its `tune` has no value, so
// the caller must not use it.
bool Look(const std::string& kind, Weather& out) {
    if (kind == "Rain") {
        out = {{Color{0.36f, 0.40f, 0.46f}, Color{0.62f, 0.65f, 0.69f}, Color{0.58f, 0.61f, 0.65f}, 40.0f,
                420.0f, Color{0.62f, 0.64f, 0.68f}, Color{0.42f, 0.45f, 0.50f}},
               &Rain};
        return true;
    }
    if (kind == "Snow") {
        out = {{Color{0.66f, 0.72f, 0.80f}, Color{0.90f, 0.92f, 0.95f}, Color{0.88f, 0.90f, 0.93f}, 50.0f,
                480.0f, Color{0.85f, 0.87f, 0.92f}, Color{0.58f, 0.60f, 0.66f}},
               &Snow};
        return true;
    }
    return false;
}

}  // namespace

void BuildWeather(engine::Scene& scene, const TrackDefinition& track) {
    engine::SceneObject& root = scene.CreateObject("Weather");
    auto& manager = root.AddComponent<game::WeatherManager>();
    manager.weatherFxProbability = track.weatherProbability;
    for (const std::string& kind : track.weathers) {
        Weather weather;
        // Skipping before the object is made keeps the two lists in step: "Rain", "Fog", "Snow"
        // gives two entries, with Snow at index 1 in both.
        if (!Look(kind, weather)) {
            engine::Log::Warning("Track '{}': weather '{}' is unknown; left out", track.name, kind);
            continue;
        }
        engine::SceneObject& fx = scene.CreateObject(kind, &root);
        auto& particles = fx.AddComponent<game::WeatherParticles>();
        weather.tune(particles);
        fx.SetActive(false);
        manager.skyboxes.push_back(weather.sky);
        manager.weatherFx.push_back(&particles);
    }
}

}  // namespace content

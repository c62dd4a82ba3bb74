/*
 * Draws from a seeded sequence whether the race gets weather and which one, then copies the chosen
 * look into the render settings and wakes the matching particle effect. Both Activate methods read
 * selectedIndex and return early when it is outside their own list, as it is at its initial -1.
 * DeactivateWeatherFx works on the effect that ActivateWeatherFx stored.
 */
#include "game/race/weather_manager.h"

#include "engine/log.h"
#include "engine/render/render_settings.h"
#include "engine/scene_object.h"
#include "game/race/race_seed.h"
#include "game/race/weather_particles.h"

namespace game {

namespace {

// Keeps the weather's draws apart from the race's when both start from the same seed.
constexpr std::uint64_t WEATHER_STREAM = 0x57EA7E5ull;

std::uint64_t WeatherSeed(const std::optional<std::uint64_t>& own) {
    // A seed set on the component is used as it is; only the race's seed is mixed with the stream
    // constant.
    return own ? *own : RaceSeed() ^ WEATHER_STREAM;
}

}  // namespace

void WeatherManager::OnStart() {
    random_.Seed(WeatherSeed(seed));
    const int roll = random_.Range(0, 100);
    if (!Rolls(weatherFxProbability, roll) || skyboxes.empty()) return;
    // The second draw of the same sequence, so swapping the two draws would change the weather a
    // given seed brings.
    selectedIndex = random_.Range(0, static_cast<int>(skyboxes.size()));
    engine::Log::Info("SelectedIndex: {}", selectedIndex);
    ActivateSkyboxFx();
    ActivateWeatherFx();
}

void WeatherManager::ActivateSkyboxFx() {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(skyboxes.size())) return;
    const SkyLook& look = skyboxes[static_cast<std::size_t>(selectedIndex)];
    engine::RenderSettings& sky = engine::RenderSettings::Current();
    sky.skyTop = look.skyTop;
    sky.skyHorizon = look.skyHorizon;
    sky.fogColor = look.fogColor;
    sky.fogStart = look.fogStart;
    sky.fogEnd = look.fogEnd;
    sky.sunColor = look.sunColor;
    // One flat ambient colour: the renderer's only ambient mode.
    sky.ambient = look.ambient;
}

void WeatherManager::ActivateWeatherFx() {
    // The list may be shorter than skyboxes; the sky then changes without particles.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(weatherFx.size())) return;
    selectedFx = weatherFx[static_cast<std::size_t>(selectedIndex)];
    if (selectedFx == nullptr) return;
    selectedFx->Object().SetActive(true);
    selectedFx->looping = true;
}

void WeatherManager::DeactivateWeatherFx() {
    // The object stays active, so drops already in the air finish their fall instead of vanishing.
    if (selectedFx != nullptr) selectedFx->looping = false;
}

}  // namespace game

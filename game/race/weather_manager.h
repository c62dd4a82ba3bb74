#pragma once
// A race's weather. When it starts it rolls 0..99; when the roll is no more than
// `weatherFxProbability`, one of its weathers is drawn: its sky and fog become the scene's, and its
// particles (rain, snow) start falling. Otherwise the track's own clear sky stays. The weathers'
// particle effects are its children's, inactive until chosen.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/random_sequence.h"

namespace game {

class WeatherParticles;

// The look of one weather: sky gradient, fog and light.
struct SkyLook {
    engine::Color skyTop;
    engine::Color skyHorizon;
    engine::Color fogColor;
    float fogStart = 150.0f;  // metres
    float fogEnd = 900.0f;
    engine::Color sunColor{1.0f, 0.97f, 0.9f};
    engine::Color ambient{0.45f, 0.48f, 0.55f};
};

class WeatherManager : public engine::Component {
public:
    // Parallel lists: entry i of `weatherFx` falls under sky i of `skyboxes`. A missing effect is a
    // weather without particles (an overcast sky).
    std::vector<WeatherParticles*> weatherFx;
    std::vector<SkyLook> skyboxes;
    int weatherFxProbability = 30;  // percent
    // The seed of the weather's own draws; unset takes the race's (see RaceSeed). The weather draws from a
    // sequence of its own, so it never shifts the race's draws: a race is the same in any weather.
    std::optional<std::uint64_t> seed;

    int selectedIndex = -1;  // -1: clear, the track's own sky
    WeatherParticles* selectedFx = nullptr;

    // Whether a roll of 0..99 brings weather at this probability.
    static bool Rolls(int probability, int roll) { return probability >= roll; }

    void ActivateSkyboxFx();
    void ActivateWeatherFx();
    void DeactivateWeatherFx();

    void OnStart() override;

private:
    engine::RandomSequence random_;
};

}  // namespace game

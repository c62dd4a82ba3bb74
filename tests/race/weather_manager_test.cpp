// A race's weather: the roll, the sky it brings, and its particles falling and dying out.

#include "game/race/weather_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "engine/engine_loop.h"
#include "engine/random.h"
#include "engine/render/render_settings.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/race/race_manager.h"
#include "game/race/weather_particles.h"
#include "race/race_fixture.h"

namespace {

using game::WeatherManager;

// The first argument is the probability, the second the roll, and the bound is inclusive: 30
// covers a roll of 30 but not 31.
TEST(WeatherRoll, AProbabilityCoversTheRollsUpToIt) {
    EXPECT_TRUE(WeatherManager::Rolls(0, 0)) << "even 0 % comes up on a roll of 0";
    EXPECT_FALSE(WeatherManager::Rolls(0, 1));
    EXPECT_TRUE(WeatherManager::Rolls(30, 30));
    EXPECT_FALSE(WeatherManager::Rolls(30, 31));
    EXPECT_TRUE(WeatherManager::Rolls(99, 99));
}

class WeatherTest : public racetest::RaceWorld {
protected:
    // The base fixture is set up first. The scene is loaded here because Weather builds its
    // objects in the active one.
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        engine::SceneManager::Register("Race", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Race"));
    }
    // A manager with a rainy and a snowy sky, the rain with particles; started at once. Without a seed it
    // takes the race's.
    WeatherManager& Weather(int probability, std::optional<std::uint64_t> seed) {
        engine::Scene& scene = engine::SceneManager::Active();
        engine::SceneObject& root = scene.CreateObject("Weather");
        auto& manager = root.AddComponent<WeatherManager>();
        // The fields are filled before the frame below, because that frame starts the manager and
        // the draw reads them.
        manager.weatherFxProbability = probability;
        manager.seed = seed;
        engine::SceneObject& rain = scene.CreateObject("Rain", &root);
        rain.GetTransform().SetPosition({0, 0, 0});
        auto& fx = rain.AddComponent<game::WeatherParticles>();
        fx.count = 50;
        // The rain begins inactive, so a test that finds it active knows the manager switched it
        // on.
        rain.SetActive(false);
        // Effects and skies pair up by index: 0 is the rain with its particles, 1 the snow, whose
        // null entry means a sky without any.
        manager.weatherFx = {&fx, nullptr};
        manager.skyboxes = {{{0.3f, 0.3f, 0.3f}, {0.5f, 0.5f, 0.5f}, {0.4f, 0.4f, 0.4f}},
                            {{0.8f, 0.8f, 0.9f}, {0.9f, 0.9f, 0.9f}, {0.95f, 0.95f, 0.95f}}};
        engine::EngineLoop::Frame(0.02f);
        return manager;
    }
};

TEST_F(WeatherTest, AtNinetyNinePercentEveryRaceGetsItsSky) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        WeatherManager& manager = Weather(99, seed);
        // An index of -1 means no weather came up. The assertion also keeps the lookup below from
        // being indexed with it.
        ASSERT_GE(manager.selectedIndex, 0) << "seed " << seed;
        EXPECT_EQ(engine::RenderSettings::Current().skyTop,
                  manager.skyboxes[static_cast<std::size_t>(manager.selectedIndex)].skyTop);
        manager.Object().GetScene().Destroy(manager.Object());
        engine::EngineLoop::Frame(0.02f);
        // Without the reset, the sky left by one seed could satisfy the comparison for the next.
        engine::RenderSettings::Reset();
    }
}

// The weather draws from its own sequence, so whether it rains never changes the race's draws (the grid,
// the names, the computer cars' pace), and a race's seed alone decides its weather.
TEST_F(WeatherTest, TheRacesSeedDecidesTheWeatherAndTheWeatherLeavesTheRacesDrawsAlone) {
    engine::Random::Seed(3);
    // This is the first draw after seeding with 3, the value each race below must still get once
    // its weather is chosen.
    const float raceDraw = engine::Random::Value();
    std::set<int> skies;
    for (std::uint64_t race = 1; race <= 12; ++race) {
        game::RaceManager::seedOverride = race;
        // Reseeding just before the weather means a single draw taken from this sequence by the
        // manager would shift the value compared below.
        engine::Random::Seed(3);
        WeatherManager& first = Weather(99, std::nullopt);
        const int sky = first.selectedIndex;
        EXPECT_EQ(engine::Random::Value(), raceDraw) << "race seed " << race;
        first.Object().GetScene().Destroy(first.Object());
        engine::EngineLoop::Frame(0.02f);
        // The shared sequence is not reseeded here and has moved on by a draw, so an equal sky
        // must come from the race's seed.
        WeatherManager& again = Weather(99, std::nullopt);
        EXPECT_EQ(again.selectedIndex, sky) << "race seed " << race;
        again.Object().GetScene().Destroy(again.Object());
        engine::EngineLoop::Frame(0.02f);
        skies.insert(sky);
    }
    // The override is static and would otherwise carry over into later tests.
    game::RaceManager::seedOverride.reset();
    EXPECT_EQ(skies.size(), 2u) << "the seeds bring both skies";
}

TEST_F(WeatherTest, BelowTheRollTheTracksOwnSkyStays) {
    const engine::Color clear = engine::RenderSettings::Current().skyTop;
    // A probability of 0 still comes up on a roll of 0, so -1 is used to rule out that roll too.
    WeatherManager& manager = Weather(-1, 5);
    EXPECT_EQ(manager.selectedIndex, -1);
    EXPECT_EQ(engine::RenderSettings::Current().skyTop, clear);
    EXPECT_FALSE(manager.weatherFx[0]->Object().ActiveSelf());
}

TEST_F(WeatherTest, TheChosenRainFallsAndDiesOutWhenDeactivated) {
    std::uint64_t seed = 1;
    WeatherManager* manager = nullptr;
    // The first seed that draws the rain, the entry with particles.
    for (;; ++seed) {
        manager = &Weather(99, seed);
        // The loop leaves with this manager still alive, while those that drew the snow are
        // destroyed before the next seed is tried.
        if (manager->selectedIndex == 0) break;
        manager->Object().GetScene().Destroy(manager->Object());
        engine::EngineLoop::Frame(0.02f);
    }
    game::WeatherParticles& rain = *manager->weatherFx[0];
    EXPECT_TRUE(rain.Object().ActiveSelf());
    engine::EngineLoop::Frame(0.02f);
    EXPECT_EQ(rain.AliveCount(), 50);
    // 200 frames of 0.02 s make 4 s of falling, and the count must still be the full 50.
    for (int i = 0; i < 200; ++i) engine::EngineLoop::Frame(0.02f);
    EXPECT_EQ(rain.AliveCount(), 50) << "while looping, landed drops start again at the top";
    manager->DeactivateWeatherFx();
    // The same 4 s now let the drops already in the air run out with none starting again.
    for (int i = 0; i < 200; ++i) engine::EngineLoop::Frame(0.02f);
    EXPECT_EQ(rain.AliveCount(), 0);
}

}  // namespace

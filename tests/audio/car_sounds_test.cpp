// A car's engine, tyres and crashes as the player hears them.

#include "game/audio/car_sounds.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/physics/collision.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/settings/settings_manager.h"
#include "game/audio/sound_manager.h"
#include "game/vehicle/car_collisions.h"
#include "ui/ui_fixture.h"

namespace {

using game::CarSounds;

TEST(CarSoundsNote, EnginePitchFollowsSpeedOverTopSpeedEitherWay) {
    struct Case {
        float speedMs, topKmH, pitch;
    };
    const Case cases[] = {
        {0.0f, 200.0f, CarSounds::IDLE_PITCH},
        {200.0f / 3.6f / 2.0f, 200.0f, (CarSounds::IDLE_PITCH + CarSounds::TOP_PITCH) / 2.0f},
        {-200.0f / 3.6f / 2.0f, 200.0f, (CarSounds::IDLE_PITCH + CarSounds::TOP_PITCH) / 2.0f},  // reversing
        {200.0f / 3.6f, 200.0f, CarSounds::TOP_PITCH},
        {90.0f, 200.0f, CarSounds::TOP_PITCH},  // beyond top speed (downhill, a boost): held at the top
        {20.0f, 0.0f, CarSounds::IDLE_PITCH},   // a car without an acceleration curve idles
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CarSounds::EnginePitch(c.speedMs, c.topKmH), c.pitch, 1e-5f) << c.speedMs << " m/s";
}

TEST(CarSoundsNote, TheSquealGrowsWithTheSlideFromEitherSide) {
    EXPECT_EQ(CarSounds::SquealVolume(0.0f), 0.0f);
    EXPECT_EQ(CarSounds::SquealVolume(CarSounds::SQUEAL_FROM), 0.0f);
    const float half = (CarSounds::SQUEAL_FROM + CarSounds::SQUEAL_FULL) / 2.0f;
    EXPECT_NEAR(CarSounds::SquealVolume(half), 0.5f, 1e-5f);
    EXPECT_NEAR(CarSounds::SquealVolume(-half), 0.5f, 1e-5f);
    EXPECT_EQ(CarSounds::SquealVolume(2.0f * CarSounds::SQUEAL_FULL), 1.0f);
}

class CarSoundsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Audio::Reset();
        Open("Race", [this](engine::Scene& scene) {
            scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
            engine::SceneObject& car = scene.CreateObject("Car");
            collisions = &car.AddComponent<game::CarCollisions>();
            car.AddComponent<CarSounds>();
        });
        Frames(1);
        loops = engine::Audio::Mixer().PlayingVoices();
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::Audio::Reset();
    }
    // A contact at the car, closing at `into` m/s along its normal and sliding at `along` m/s, as the
    // car's collision component receives it.
    void Hit(float into, float along) {
        const engine::ContactPoint point{{0, 0.5f, 1}, {0, 0, -1}, -0.01f, nullptr};
        engine::Collision collision;
        collision.relativeVelocity = {along, 0, into};
        collision.contacts = {&point, 1};
        collisions->OnContactEnter(collision);
    }
    int Thumps() const { return engine::Audio::Mixer().PlayingVoices() - loops; }

    game::CarCollisions* collisions = nullptr;
    int loops = 0;
};

TEST_F(CarSoundsTest, ACarStartsItsEngineAndTyreLoopsWhenItStarts) { EXPECT_EQ(loops, 2); }

// One thump per real crash: not for a touch, not for scraping along a wall, not twice in a moment.
TEST_F(CarSoundsTest, CrashesThumpOncePerHitAndScrapesStayQuiet) {
    Hit(0.5f * CarSounds::CRASH_FROM, 0.0f);
    EXPECT_EQ(Thumps(), 0) << "a touch";
    Hit(0.5f, 30.0f);
    EXPECT_EQ(Thumps(), 0) << "scraping along at speed";
    Hit(CarSounds::HEAVY_CRASH_FROM, 0.0f);
    EXPECT_EQ(Thumps(), 1);
    Hit(CarSounds::HEAVY_CRASH_FROM, 0.0f);
    EXPECT_EQ(Thumps(), 1) << "the same crash touching again";
    RunFor(CarSounds::CRASH_INTERVAL + 0.02);
    // The first thump may have ended by now; a new crash adds one.
    const int before = Thumps();
    Hit(CarSounds::CRASH_FROM * 2.0f, 0.0f);
    EXPECT_EQ(Thumps(), before + 1);
}

TEST_F(CarSoundsTest, WithEffectsOffCrashesAreSilent) {
    game::SettingsManager::SetFx(false);
    Hit(CarSounds::HEAVY_CRASH_FROM, 0.0f);
    EXPECT_EQ(Thumps(), 0);
}

}  // namespace

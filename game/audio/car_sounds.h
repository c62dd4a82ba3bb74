#pragma once
// The sounds of one racing car, placed in the world at the car: an engine note that rises with the
// car's speed over its top speed and swells under throttle, a tyre squeal that grows with how fast the
// car slides sideways, and a thump on every crash the car's CarCollisions announces, heavier for a hard
// one. All are effects, so the player's effects setting silences them. While the race's clock all but
// stands still (a hint of the touch-zones tutorial holding the race, a pause, an advert over it) the car
// stands still too, so its engine and tyres fall quiet; they come back as they were when the clock runs
// again.

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/static_state.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ArcadeCar;
class CarCollisions;

class CarSounds : public engine::Component {
public:
    // Engine pitch at rest and at top speed (the range the engine loop is made for).
    static constexpr float IDLE_PITCH = 0.6f;
    static constexpr float TOP_PITCH = 2.4f;
    // Engine volume off and on the throttle; how fast it follows the pedal, per second.
    // A pack of engines adds up: each is kept well under the race's announcements.
    static constexpr float COAST_VOLUME = 0.1f;
    static constexpr float THROTTLE_VOLUME = 0.25f;
    static constexpr float VOLUME_RATE = 1.0f;
    // A clock running slower than this share of real time is a race standing still; the loops fade out
    // and back in over this many real seconds (a cut would click).
    static constexpr float STILL_TIME_SCALE = 0.01f;
    static constexpr float HUSH_SECONDS = 0.25f;
    // Each car's engine is tuned a little apart, in turn, so a grid of the same engine does not drone
    // in unison.
    static constexpr std::array<float, 7> VOICES = {1.0f, 0.95f, 1.05f, 0.97f, 1.03f, 0.93f, 1.07f};
    // Sideways sliding speed, m/s, at which the squeal begins and where it is at full volume.
    static constexpr float SQUEAL_FROM = 2.5f;
    static constexpr float SQUEAL_FULL = 9.0f;
    // Closing speed of a crash, m/s: below the first nothing is heard, from the second the heavy thump.
    static constexpr float CRASH_FROM = 2.0f;
    static constexpr float HEAVY_CRASH_FROM = 12.0f;
    static constexpr float CRASH_FULL = 25.0f;
    // A car scraping along a wall touches it again and again; one thump per this many seconds.
    static constexpr float CRASH_INTERVAL = 0.25f;
    // Distances of the car's sounds, metres: full volume within the first, silent beyond the second.
    static constexpr float MIN_DISTANCE = 6.0f;
    static constexpr float MAX_DISTANCE = 160.0f;

    std::string engineClip = "EngineLoop";
    std::string squealClip = "TyreSqueal";
    std::string crashClip = "CrashThump";
    std::string heavyCrashClip = "CrashThumpHeavy";

    // The pitch and volume the engine gets for a speed (m/s, either way) and throttle.
    static float EnginePitch(float speedMs, float topSpeedKmH);
    static float EngineVolumeTarget(bool throttle);
    static float SquealVolume(float slideMs);
    // The next car is given the first voice again.
    static void Reset() { voicesGiven_ = 0; }

    // A crash at `at`, closing at `closingSpeed` m/s.
    void Crash(engine::Vector3 at, float closingSpeed);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    engine::AudioSource& AddLoop(const char* name);
    float SlideSpeed() const;
    bool OnGround() const;

    ArcadeCar* car_ = nullptr;
    CarCollisions* collisions_ = nullptr;
    engine::AudioSource* engine_ = nullptr;
    engine::AudioSource* tyres_ = nullptr;
    const engine::AudioClip* crash_ = nullptr;
    const engine::AudioClip* heavyCrash_ = nullptr;
    static inline std::size_t voicesGiven_ = 0;
    float voice_ = 1.0f;
    // The engine's volume as the throttle sets it, and the share of the loops heard (0 while hushed).
    float engineLevel_ = COAST_VOLUME;
    float heard_ = 1.0f;
    double lastCrashAt_ = -1.0;
};

inline const engine::StaticState::Registrar carSoundsReset{"CarSounds", &CarSounds::Reset};

}  // namespace game

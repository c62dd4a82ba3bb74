#pragma once
// Brake sparks: a small pool of glowing streaks that spray back from this object (the car's
// "BrakeFXGroup") while it is shown. Purely visual; it uses its own random sequence so showing sparks
// never changes what the game's seeded random draws give the race.

#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SparkParticles : public engine::Component {
public:
    static constexpr int MAX_SPARKS = 16;

    // Sparks born per second, and how long one lives (seconds).
    float rate = 60.0f;
    float lifetime = 0.35f;
    // Starting speed, m/s, backwards from the object, plus a random spread.
    float speed = 6.0f;
    float spread = 2.5f;
    engine::Color color{1.0f, 0.75f, 0.25f, 1.0f};

    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

    // Sparks alive now (tests).
    int AliveCount() const;

private:
    struct Spark {
        engine::MeshRenderer* renderer = nullptr;
        engine::Vector3 position, velocity;
        float age = 0.0f;
        bool alive = false;
    };
    float NextRandom();  // 0..1
    void Emit(Spark& spark);

    std::array<Spark, MAX_SPARKS> sparks_{};
    float pending_ = 0.0f;
    std::uint32_t seed_ = 0x9E3779B9u;
    bool built_ = false;
};

}  // namespace game

#pragma once
// Rain or snow around the race camera: a fixed pool of particles that fall through a box centred a
// little ahead of the camera, each put back at the top when it reaches the ground while the effect
// loops. Drops the camera leaves behind wrap round to the far side of the box, so the pool is always
// where the player looks. Only positions live here: the front end draws them (flakes as soft round
// sprites, drops as streaks along their fall). Nothing is allocated; it draws with its own random
// sequence, so the weather never changes what the race's seeded draws give.

#include <array>
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Transform;
}

namespace game {

class WeatherParticles : public engine::Component {
public:
    static constexpr int MAX_PARTICLES = 600;

    int count = 400;                           // particles used, at most MAX_PARTICLES
    engine::Vector3 size{0.03f, 0.7f, 0.03f};  // one particle, metres
    float fallSpeed = 16.0f;                   // m/s
    float sway = 0.0f;                         // m/s of side drift (snow)
    engine::Vector3 wind{0.0f, 0.0f, 0.0f};    // m/s added to every particle
    engine::Color color{0.75f, 0.82f, 0.95f, 0.6f};
    // Half extents of the box around the camera, metres, and how far ahead of the camera it sits.
    engine::Vector3 halfBox{28.0f, 14.0f, 28.0f};
    float ahead = 12.0f;
    // While false, particles that reach the ground are not put back: the weather dies out.
    bool looping = true;

    void OnStart() override;
    void OnEnable() override;
    void OnLateFrame() override;

    int AliveCount() const;
    // Particle i of the `count` in use: whether it is falling, and where.
    bool AliveAt(int i) const { return particles_[static_cast<std::size_t>(i)].alive; }
    engine::Vector3 PositionAt(int i) const { return particles_[static_cast<std::size_t>(i)].position; }
    // Where every particle heads, sway left out (the direction a drop's streak lies along).
    engine::Vector3 Velocity() const { return wind + engine::Vector3{0.0f, -fallSpeed, 0.0f}; }

private:
    struct Particle {
        engine::Vector3 position;
        float phase = 0.0f;
        bool alive = false;
    };
    float NextRandom();  // 0..1
    engine::Vector3 BoxCentre() const;
    void Place(Particle& particle, engine::Vector3 centre, bool anywhereInHeight);
    void Wrap(Particle& particle, engine::Vector3 centre) const;

    std::array<Particle, MAX_PARTICLES> particles_{};
    const engine::Transform* camera_ = nullptr;
    std::uint32_t seed_ = 0x2545F491u;
    bool built_ = false;
};

}  // namespace game

#include "frontend/weather_sprite.h"

#include <algorithm>

#include "game/race/weather_particles.h"

namespace frontend {

using engine::Vector3;

namespace {

// Closer than the first distance a particle is not drawn, by the second it shows fully (metres).
constexpr float HIDDEN_WITHIN = 1.5f;
constexpr float SHOWN_FROM = 5.0f;
// A flake's sprite is this much wider than the flake, as its round edge fades out.
constexpr float FLAKE_SPREAD = 1.6f;
// A particle at least this many times longer than wide is a drop.
constexpr float STREAK_ASPECT = 3.0f;

}  // namespace

WeatherShape ShapeOf(const game::WeatherParticles& weather) {
    const Vector3 velocity = weather.Velocity();
    const float speed = velocity.Magnitude();
    return {weather.size, speed > 1e-4f ? velocity / speed : Vector3{0.0f, -1.0f, 0.0f},
            weather.size.y >= weather.size.x * STREAK_ASPECT};
}

float NearFade(float distance) {
    const float t = std::clamp((distance - HIDDEN_WITHIN) / (SHOWN_FROM - HIDDEN_WITHIN), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool WeatherSprite(Vector3 position, const WeatherShape& shape, const SpriteView& view, SpriteQuad& out) {
    const Vector3 toParticle = position - view.eye;
    const float distance = toParticle.Magnitude();
    out.alpha = NearFade(distance);
    if (out.alpha <= 0.0f || distance > view.farthest || Vector3::Dot(toParticle, view.forward) <= 0.0f)
        return false;
    Vector3 side, half;
    if (shape.streak) {
        side = Vector3::Cross(shape.along, toParticle);
        const float sideLength = side.Magnitude();
        side = sideLength > 1e-4f ? side / sideLength : view.right;
        side = side * (shape.size.x * 0.5f);
        half = shape.along * (shape.size.y * 0.5f);
    } else {
        const float radius = shape.size.x * 0.5f * FLAKE_SPREAD;
        side = view.right * radius;
        half = view.up * radius;
    }
    out.corners[0] = position - half - side;
    out.corners[1] = position - half + side;
    out.corners[2] = position + half + side;
    out.corners[3] = position + half - side;
    return true;
}

}  // namespace frontend

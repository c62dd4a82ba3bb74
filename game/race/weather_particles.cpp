/*
 * Moves a pool of weather particles by hand each frame and leaves the drawing to others. OnStart
 * finds the camera and scatters the particles in use through the box; later enablings scatter them
 * again. After that, OnLateFrame advances each live particle, restarts or retires it at the
 * ground, and wraps it sideways. BoxCentre is worked out once per pass and handed to Place and
 * Wrap, so a whole pass uses the same box.
 */
#include "game/race/weather_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace game {

using engine::Vector3;

namespace {

// Ground level of the tracks, metres: a particle below it has landed.
constexpr float GROUND_Y = 0.0f;

// Shifts by one full box width, so a particle keeps its offset instead of sticking to the edge.
// With centre 0 and half 28, -29 becomes 27. One that is several widths away comes back one width
// per call.
float WrapAxis(float value, float centre, float half) {
    if (value < centre - half) return value + 2.0f * half;
    if (value > centre + half) return value - 2.0f * half;
    return value;
}

}  // namespace

void WeatherParticles::OnStart() {
    if (built_) return;
    built_ = true;
    // Later loops and AliveCount trust this range when they index the fixed array.
    count = std::clamp(count, 0, MAX_PARTICLES);
    if (const engine::SceneObject* camera = GetScene().FindWithTag("MainCamera"))
        camera_ = &camera->GetTransform();
    const Vector3 centre = BoxCentre();
    for (int i = 0; i < count; ++i) {
        Particle& particle = particles_[static_cast<std::size_t>(i)];
        // A random start anywhere in one full turn (2 pi) keeps the particles from swaying in
        // step.
        particle.phase = NextRandom() * 6.2831853f;
        Place(particle, centre, true);
    }
}

void WeatherParticles::OnEnable() {
    // An enabling before OnStart has nothing to scatter yet; OnStart does the first placing.
    if (!built_) return;
    // Shown again: a sky full of weather at once rather than a front falling from the top.
    const Vector3 centre = BoxCentre();
    for (int i = 0; i < count; ++i) Place(particles_[static_cast<std::size_t>(i)], centre, true);
}

void WeatherParticles::OnLateFrame() {
    const float dt = engine::Time::DeltaTime();
    const Vector3 centre = BoxCentre();
    for (int i = 0; i < count; ++i) {
        Particle& particle = particles_[static_cast<std::size_t>(i)];
        if (!particle.alive) continue;
        particle.phase += dt;
        const float drift = sway * std::sin(particle.phase * 1.7f);
        particle.position += (wind + Vector3{drift, -fallSpeed, drift * 0.6f}) * dt;
        if (particle.position.y < GROUND_Y) {
            if (!looping) {
                // It stays where it landed and is skipped from now on, until OnEnable places it
                // again.
                particle.alive = false;
                continue;
            }
            Place(particle, centre, false);
        }
        Wrap(particle, centre);
    }
}

int WeatherParticles::AliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.begin() + count,
                                          [](const Particle& p) { return p.alive; }));
}

float WeatherParticles::NextRandom() {
    // xorshift32: cheap, and independent of the game's seeded random.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits fit a float exactly, so both 0 and 1 can come out. The seed must not be
    // zero, as xorshift would then stay at zero.
    return static_cast<float>(seed_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

Vector3 WeatherParticles::BoxCentre() const {
    if (camera_ == nullptr) return GetTransform().Position();
    Vector3 forward = camera_->Forward();
    forward.y = 0.0f;
    const float length = forward.Magnitude();
    // A camera looking straight up or down has no level direction; the box then sits on the camera
    // itself rather than dividing by nearly zero.
    const Vector3 flatForward = length > 1e-4f ? forward / length : Vector3::Zero();
    return camera_->Position() + flatForward * ahead;
}

void WeatherParticles::Place(Particle& particle, Vector3 centre, bool anywhereInHeight) {
    const float top = centre.y + halfBox.y;
    // With the centre at height 5 and a half height of 14, the top is 19: a scattered particle
    // starts between 0 and 19, a recycled one at exactly 19.
    const float y = anywhereInHeight ? GROUND_Y + NextRandom() * (top - GROUND_Y) : top;
    particle.position = {centre.x + (NextRandom() * 2.0f - 1.0f) * halfBox.x, y,
                         centre.z + (NextRandom() * 2.0f - 1.0f) * halfBox.z};
    particle.alive = true;
}

void WeatherParticles::Wrap(Particle& particle, Vector3 centre) const {
    particle.position.x = WrapAxis(particle.position.x, centre.x, halfBox.x);
    particle.position.z = WrapAxis(particle.position.z, centre.z, halfBox.z);
}

}  // namespace game

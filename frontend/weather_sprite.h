#pragma once
// The quad a falling weather particle is drawn as: a snowflake is a round sprite facing the camera, a
// raindrop a thin streak as long as the drop, lying along the way it falls and turned about that line
// to face the camera. Particles behind the camera, past the fog's end or too close to the lens give no
// quad; those a few metres out fade in, so no flake ever covers a large part of the screen (which would
// also cost its fill on a software renderer).

#include "engine/math.h"

namespace game {
class WeatherParticles;
}

namespace frontend {

// The camera a sprite faces: its position, axes and the distance the fog hides everything past.
struct SpriteView {
    engine::Vector3 eye, right, up, forward;
    float farthest = 0.0f;
};

// What every particle of one weather shares.
struct WeatherShape {
    engine::Vector3 size;   // one particle, metres
    engine::Vector3 along;  // the unit direction of the fall
    bool streak = false;    // a drop (long and thin) rather than a flake
};

// A quad's corners in order round it, and how much of the particle's colour shows.
struct SpriteQuad {
    engine::Vector3 corners[4];
    float alpha = 1.0f;
};

WeatherShape ShapeOf(const game::WeatherParticles& weather);
// How much of a particle's colour shows `distance` metres from the eye: none near the lens, all of it a
// few metres out.
float NearFade(float distance);
// The quad of the particle at `position`; false when it is not drawn.
bool WeatherSprite(engine::Vector3 position, const WeatherShape& shape, const SpriteView& view,
                   SpriteQuad& out);

}  // namespace frontend

#pragma once
// Low-poly shapes the track scenery is made of, added into a mesh in world space: yawed boxes, prisms
// and cones (rocks, tanks, hills, towers, trees), arched sheds, and the distance from a point to the
// road's centre line that keeps them all off the road.

#include <vector>

#include "engine/math.h"
#include "engine/mesh.h"

namespace content::Scenery {

// A box standing on `baseCentre`, turned `yawDegrees` about the vertical.
void OrientedBox(engine::Mesh& mesh, engine::Vector3 baseCentre, engine::Vector3 size, float yawDegrees,
                 engine::Color color);
// A frustum with `sides` faces standing on `base`: a cone when `topRadius` is 0, a prism when the two
// radii match. `twist` (degrees) turns it so neighbours do not line up.
void Frustum(engine::Mesh& mesh, engine::Vector3 base, float bottomRadius, float topRadius, float height,
             int sides, engine::Color color, float twist = 0.0f);
// A shed with a half-round roof (a hangar): `size` is width, height of the arch's top and length, its
// open front facing +z turned by `yawDegrees`; the front is shaded darker as a door.
void ArchedShed(engine::Mesh& mesh, engine::Vector3 baseCentre, engine::Vector3 size, float yawDegrees,
                engine::Color roof, engine::Color door);
// A flat quad on the ground from `min` to `max` (x, z) at height `y`.
void GroundQuad(engine::Mesh& mesh, engine::Vector2 min, engine::Vector2 max, float y, engine::Color color);

// Horizontal distance from `p` to the nearest point of the sampled centre line.
float DistanceToLine(engine::Vector3 p, const std::vector<engine::Vector3>& line);

}  // namespace content::Scenery

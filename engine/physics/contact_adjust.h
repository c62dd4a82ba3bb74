#pragma once
// The world's contact-added callback: it mends the normals Bullet finds against our static meshes and
// moves sideways contacts of upright bodies to their centre height, before the solver sees them.
// Not for use outside engine/physics/.

#include "engine/physics/physics_internal.h"

namespace engine::physics_detail {

// Bullet's gContactAddedCallback; always returns false (friction and restitution stay as combined).
bool AdjustContact(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int partId0, int index0,
                   const btCollisionObjectWrapper* wrap1, int partId1, int index1);

}  // namespace engine::physics_detail

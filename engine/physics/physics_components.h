#pragma once
// Registers the physics components with the template reader, so car and track templates can carry
//   {"type": "RigidBody", "mass": 1200, "drag": 0.05, "angularDrag": 0.5, "centerOfMass": [0, -0.3, 0],
//    "isKinematic": false, "useGravity": true}
//   {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1.8, 1, 4], "isTrigger": false}
//   {"type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5, "isTrigger": true}
// (mesh colliders take a mesh built in code, so they are added by the scene builders).

namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine

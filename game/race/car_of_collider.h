#pragma once
// The car a collider belongs to: a car's colliders may sit below its root, and the car is the object its
// body is on. Trigger zones use it to tell the player's car (tagged "Player") from the others.

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

const engine::SceneObject& CarOf(const engine::Collider& collider);

}  // namespace game

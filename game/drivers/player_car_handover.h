#pragma once
// Unattended runs (--autoplay, scripted runs) let the computer drive the player's car: the same
// computer driver the opponents have takes over from "GO!", once per car.

namespace engine {
class SceneObject;
}

namespace game {

// Hands the running race's player car to the computer driver once the race has started and answers
// that car; nullptr while there is no race, no player car, or the start has not been given yet.
// Handing the same car over again changes nothing.
engine::SceneObject* HandPlayerCarToComputer();

}  // namespace game

#pragma once
// The computer cars' pace. They come from the whole garage, so a starter car would face cars twice its
// top speed: every race spreads their top speeds by the chosen difficulty around a pace, a season
// stage's own rival pace when it sets one (the championship asks for faster cars as it goes on), else the
// player's car, as the garage does whenever it changes the player's top speed.

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class ArcadeCar;

namespace AiPace {

// Spreads the cars around the race's pace, once they are on the grid.
void SpreadAroundPlayer(const std::vector<ArcadeCar*>& aiCars, engine::SceneObject* playerClone);
// Each car's top speed becomes a random factor of `playerTopSpeed` in the difficulty's range, and two
// random cars (perhaps the same one twice) get the range's top factor.
void RefreshAiCarsSpeed(const std::vector<ArcadeCar*>& aiCars, float playerTopSpeed);

}  // namespace AiPace

}  // namespace game

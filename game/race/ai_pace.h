#pragma once
// The computer cars' pace: the garage sets it whenever it changes the player's top speed, spreading the
// computer cars around that speed by the difficulty the player's level chose.

#include <vector>

namespace game {

class ArcadeCar;

namespace AiPace {

// Each car's top speed becomes a random factor of `playerTopSpeed` in the difficulty's range, and two
// random cars (perhaps the same one twice) get the range's top factor.
void RefreshAiCarsSpeed(const std::vector<ArcadeCar*>& aiCars, float playerTopSpeed);

}  // namespace AiPace

}  // namespace game

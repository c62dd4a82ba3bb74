/*
 * Gives the computer cars top speeds scattered around the player's, then raises two random picks
 * to the top of the range so that the field has fast rivals.
 */
#include "game/race/ai_pace.h"

#include <string>

#include "engine/prefs.h"
#include "engine/random.h"
#include "game/race/racer_car.h"

namespace game::AiPace {

void RefreshAiCarsSpeed(const std::vector<ArcadeCar*>& aiCars, float playerTopSpeed) {
    const std::string difficulty = engine::Prefs::GetString("AiDifficulty", "Custom");
    // An unknown difficulty name keeps both factors at 1, so every car matches the player's speed.
    float low = 1.0f, high = 1.0f;
    if (difficulty == "Easy") {
        low = 0.5f, high = 1.0f;
    } else if (difficulty == "Medium") {
        low = 0.7f, high = 1.1f;
    } else if (difficulty == "Hard") {
        low = 0.9f, high = 1.3f;
    } else if (difficulty == "Custom") {
        low = 0.8f, high = 1.1f;
    }
    // On "Hard" with a player speed of 200, each car gets between 180 and 260.
    for (ArcadeCar* car : aiCars)
        if (car != nullptr) RacerCar::SetTopSpeedKmh(*car, engine::Random::Range(low, high) * playerTopSpeed);
    // The picks below need at least one element to index.
    if (aiCars.empty()) return;
    for (int i = 0; i < 2; ++i) {
        ArcadeCar* car =
            aiCars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(aiCars.size())))];
        if (car != nullptr) RacerCar::SetTopSpeedKmh(*car, high * playerTopSpeed);
    }
}

}  // namespace game::AiPace

#include "game/race/ai_pace.h"

#include <string>

#include "engine/prefs.h"
#include "engine/random.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/racer_car.h"

namespace game::AiPace {

void SpreadAroundPlayer(const std::vector<ArcadeCar*>& aiCars, engine::SceneObject* playerClone) {
    const StageInfo* stage = StageManager::currentStage;
    if (stage != nullptr && !StageManager::isQuickRace && stage->rivalTopSpeed > 0.0f) {
        RefreshAiCarsSpeed(aiCars, stage->rivalTopSpeed);
        return;
    }
    ArcadeCar* player = playerClone != nullptr ? RacerCar::Of(*playerClone) : nullptr;
    if (player != nullptr) RefreshAiCarsSpeed(aiCars, RacerCar::TopSpeedKmh(*player));
}

void RefreshAiCarsSpeed(const std::vector<ArcadeCar*>& aiCars, float playerTopSpeed) {
    const std::string difficulty = engine::Prefs::GetString("AiDifficulty", "Custom");
    float low = 1.0f, high = 1.0f;
    if (difficulty == "Easy") {
        low = 0.6f, high = 0.92f;
    } else if (difficulty == "Medium") {
        low = 0.72f, high = 0.98f;
    } else if (difficulty == "Hard") {
        low = 0.82f, high = 1.04f;
    } else if (difficulty == "Custom") {
        low = 0.8f, high = 1.1f;
    }
    for (ArcadeCar* car : aiCars)
        if (car != nullptr) RacerCar::SetTopSpeedKmh(*car, engine::Random::Range(low, high) * playerTopSpeed);
    if (aiCars.empty()) return;
    for (int i = 0; i < 2; ++i) {
        ArcadeCar* car =
            aiCars[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(aiCars.size())))];
        if (car != nullptr) RacerCar::SetTopSpeedKmh(*car, high * playerTopSpeed);
    }
}

}  // namespace game::AiPace

/*
 * Copies the stored race preferences into the scene's RaceManager, one key at a time. The player's
 * car is the only one that needs a file: its key passes a name check, the JSON is loaded and
 * CarTemplateCheck must find no problem before the race receives it. The other keys set plain
 * values, and text that is not recognised leaves the current setting alone.
 */
#include "game/race/data_loader.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "game/race/race_manager.h"
#include "game/vehicle/car_template_check.h"

namespace game {

void DataLoader::LoadRacePreferences() {
    RaceManager* race = RaceManager::instance;
    // The race controller has to exist before this call; otherwise no preference is applied.
    if (race == nullptr) return;
    using engine::Prefs::GetInt;
    using engine::Prefs::GetString;
    using engine::Prefs::HasKey;

    if (HasKey("PlayerVehicle")) {
        const std::string key = GetString("PlayerVehicle");
        engine::Log::Info("Loading Player Vehicle : {}", key);
        // Dropped before the checks, so a key that is refused or cannot be loaded leaves no player
        // car instead of the scene's earlier one.
        race->playerCar.reset();
        // The key names a file under the folder; anything that is not a plain name is refused.
        if (!engine::FileIo::IsPlainName(key)) {
            engine::Log::Error("Player vehicle '{}' is not a plain resource name", key);
        } else if (auto description = engine::Resources::LoadJson(ResourceFolder + key)) {
            // An empty problem text means the template is accepted; only then is it moved into
            // shared, read-only ownership.
            if (const std::string problem = CarTemplateCheck::Problem(*description); !problem.empty())
                engine::Log::Error("Car template {}{}.json cannot race: {}", ResourceFolder, key, problem);
            else
                race->playerCar = std::make_shared<const nlohmann::json>(std::move(*description));
        }
    }
    if (HasKey("Laps")) {
        race->totalLaps = GetInt("Laps");
        engine::Log::Info("Loading Laps : {}", race->totalLaps);
    }
    if (HasKey("Opponents")) {
        // The player counts as a racer too: 3 opponents make 4 racers.
        race->totalRacers = GetInt("Opponents") + 1;
        engine::Log::Info("Loading Racers : {}", race->totalRacers);
    }
    if (HasKey("AiDifficulty")) {
        const std::string difficulty = GetString("AiDifficulty");
        engine::Log::Info("Loading AI Difficulty : {}", difficulty);
        // The match is exact and case-sensitive, so "easy" changes nothing.
        if (difficulty == "Easy")
            race->aiDifficulty = AiDifficulty::Easy;
        else if (difficulty == "Medium")
            race->aiDifficulty = AiDifficulty::Medium;
        else if (difficulty == "Hard")
            race->aiDifficulty = AiDifficulty::Hard;
    }
    if (HasKey("RaceType")) {
        const std::string type = GetString("RaceType");
        if (type.empty()) {
            engine::Log::Info("Race type was not loaded");
        } else {
            engine::Log::Info("Loading Race Type : {}", type);
            RaceType parsed{};
            // Parsed into a local first, so a name that fails to parse cannot disturb the race
            // type in place.
            if (ParseRaceType(type, parsed)) race->_raceType = parsed;
        }
    }
}

}  // namespace game

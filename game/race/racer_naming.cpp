/*
 * Strips "(Clone)" from each racer's name, then gives out names and markers. NameRacers works
 * straight on the RaceManager's own list: every name drawn is erased from it, and LoadRacerNames
 * is called only when the list is empty at the start. Within a racer's turn the name is settled
 * before its markers are built, so what listens to CallMarkerBuilt can already read it.
 */
#include "game/race/racer_naming.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/localisation/sentence_id.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/race_texts.h"
#include "game/race/statistics.h"

namespace game::RacerNaming {

using engine::SceneObject;

namespace {

// The default name reads in the player's language; a name the scene gives stands as it is.
std::string PlayerNameShown(const std::string& playerName) {
    return playerName == RaceManager::DEFAULT_PLAYER_NAME
               ? std::string(RaceTexts::Sentence(SentenceId::RACE_YOU, RaceManager::DEFAULT_PLAYER_NAME))
               : playerName;
}

void CreateMarker(engine::Scene& scene, const ObjectTemplate& description, SceneObject& target) {
    SceneObject* marker = nullptr;
    {
        // The inner block closes the batch before the event goes out, so listeners get the marker
        // after its batch has ended.
        engine::Scene::Batch batch(scene);
        marker = &engine::Templates::Build(scene, *description);
    }
    RaceEvents::CallMarkerBuilt(*marker, target);
}

}  // namespace

void NameRacers(RaceManager& race) {
    engine::Scene& scene = race.GetScene();
    std::vector<Statistics*> racers;
    scene.FindComponents<Statistics>(racers, true);
    if (race.opponentNamesList.empty()) race.LoadRacerNames();
    for (Statistics* racer : racers) {
        SceneObject& object = racer->Object();
        // Searches again after each cut, as a copy of a copy carries the suffix twice:
        // "Car(Clone)(Clone)" ends as "Car". The 7 is the length of "(Clone)".
        for (auto at = object.name.find("(Clone)"); at != std::string::npos; at = object.name.find("(Clone)"))
            object.name.erase(at, 7);
        if (object.CompareTag("Player")) {
            if (race.assignPlayerName) racer->racerDetails.racerName = PlayerNameShown(race.playerName);
            if (race.showRacerPointers && race.playerPointer) CreateMarker(scene, race.playerPointer, object);
            // The player's car leaves here, so it never uses up a name from the opponents' list.
            continue;
        }
        if (race.assignAiRacerNames) {
            std::vector<std::string>& names = race.opponentNamesList;
            if (!names.empty()) {
                // Relies on Range leaving out its upper bound: 3 names give 0, 1 or 2.
                const int pick = engine::Random::Range(0, static_cast<int>(names.size()));
                racer->racerDetails.racerName = names[static_cast<std::size_t>(pick)];
                names.erase(names.begin() + pick);
            } else if (racer->racerDetails.racerName.empty()) {
                // The names ran out: a car still needs something to show over it.
                racer->racerDetails.racerName = object.name;
            }
        }
        if (race.showRacerNames && race.racerName) CreateMarker(scene, race.racerName, object);
        if (race.showRacerPointers && race.opponentPointer) CreateMarker(scene, race.opponentPointer, object);
    }
}

void LoadNames(std::vector<std::string>& names, std::string& opponentNames) {
    auto text = engine::Resources::LoadText("RacerNames");
    if (!text) {
        engine::Log::Warning(
            "Names not found! Please add a .txt file named 'RacerNames' with a list of names to /Resources "
            "folder.");
        return;
    }
    opponentNames = std::move(*text);
    std::istringstream nameReader(opponentNames);
    std::string line;
    while (std::getline(nameReader, line)) {
        // getline splits at the line feed only, so a file with Windows line ends leaves a carriage
        // return on each name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        names.push_back(line);
    }
    opponentNames.clear();
}

}  // namespace game::RacerNaming

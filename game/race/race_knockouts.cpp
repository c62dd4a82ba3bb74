#include "game/race/race_knockouts.h"

#include <algorithm>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/race_texts.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"

namespace game::RaceKnockouts {

using engine::SceneObject;

namespace {

constexpr float KNOCKOUT_MESSAGE_SECONDS = 2.0f;

OutReason OutReasonOf(RaceType type) {
    switch (type) {
        case RaceType::Elimination:
            return OutReason::Eliminated;
        case RaceType::LapKnockout:
            return OutReason::KnockedOut;
        default:
            return OutReason::TimedOut;  // a Checkpoints racer whose time ran out
    }
}

}  // namespace

void TickEliminationTimer(RaceManager& race) {
    if (race._raceType != RaceType::Elimination || !race.raceStarted ||
        race._raceState == RaceState::Complete)
        return;
    race.eliminationCounter -= engine::Time::DeltaTime();
    if (race.eliminationCounter > 0.0f) return;
    race.eliminationCounter = race.eliminationTime;
    if (RankManager::instance != nullptr && RankManager::instance->currentRacers >= 2)
        if (Statistics* last = race.GetLastPlace()) race.KnockoutRacer(*last);
    race.AllOpponentsEliminated();
}

Statistics* LastPlace() {
    const RankManager* ranks = RankManager::instance;
    if (ranks == nullptr || ranks->currentRacers < 1) return nullptr;
    const auto index = static_cast<std::size_t>(ranks->currentRacers - 1);
    if (index >= ranks->racerRanks.size() || ranks->racerRanks[index].racer == nullptr) return nullptr;
    return ranks->racerRanks[index].racer->GetComponent<Statistics>();
}

void KnockOut(RaceManager& race, Statistics& racer, std::string& message) {
    racer.knockedOut = true;
    if (racer.Object().CompareTag("Player")) {
        race.SwitchRaceState(RaceState::KnockedOut);
        racer.AIMode();
    }
    RaceEvents::CallRacerOut(racer, OutReasonOf(race._raceType));
    if (race.showRaceInfoMessages) {
        RaceTexts::RacerOut(message, racer.racerDetails.racerName, OutReasonOf(race._raceType));
        RaceEvents::CallRaceInfo(message, KNOCKOUT_MESSAGE_SECONDS, engine::Color::White());
    }
    race.ChangeLayer(racer.Object(), "IgnoreCollision");
    if (RankManager::instance != nullptr) {
        RankManager::instance->RefreshRacerCount();
        // Positions at once, not at the next half-second count: a lap knock-out compares a racer's position
        // with the new number of racers, and a stale position would knock out a second racer when the pack
        // crosses the line together.
        RankManager::instance->SortRacers();
        RankManager::instance->SetCarRank();
    }
}

void FinishLastOneStanding(std::vector<Statistics*>& eliminationList) {
    eliminationList.erase(std::remove_if(eliminationList.begin(), eliminationList.end(),
                                         [](const Statistics* s) { return s == nullptr || s->knockedOut; }),
                          eliminationList.end());
    if (eliminationList.size() == 1 && eliminationList.front()->Object().CompareTag("Player"))
        eliminationList.front()->FinishRace();
}

void ChangeLayer(SceneObject& racer, const std::string& lyrName) {
    const int layer = engine::Layers::NameToLayer(lyrName);
    if (layer < 0) {
        engine::Log::Warning("No physics layer named '{}'", lyrName);
        return;
    }
    for (SceneObject* child : racer.Children())
        if (child->name == "ColliderFront" || child->name == "Collider") child->SetLayer(layer);
    // Our car templates keep their colliders on the car's own object rather than on "Collider" children;
    // those must move too, or a knocked-out car would still collide with the racers.
    if (racer.GetComponent<engine::Collider>() != nullptr) racer.SetLayer(layer);
}

}  // namespace game::RaceKnockouts

/*
 * Prepares a race controller in two independent steps. One overwrites the fields its race type
 * dictates and leaves the others as they were set. The other turns the path's nodes into a closed
 * loop and takes the lap length from it, using the order in which the nodes are collected as the
 * driving order.
 */
#include "game/race/race_setup.h"

#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "game/race/race_manager.h"
#include "game/race/waypoint_circuit.h"

namespace game::RaceSetup {

using engine::SceneObject;

void ApplyRaceType(RaceManager& race) {
    switch (race._raceType) {
        case RaceType::Circuit:
            race.timerType = TimerType::CountUp;
            race.totalLaps = engine::Prefs::GetInt("Laps", 0);
            break;
        case RaceType::LapKnockout:
            if (race.totalRacers <= 1) race.totalRacers = 2;
            race.timerType = TimerType::CountUp;
            // One lap fewer than there are racers: 8 racers drive 7 laps. Raising the field to at
            // least two above keeps this from falling to zero.
            race.totalLaps = race.totalRacers - 1;
            break;
        case RaceType::SpeedTrap:
            break;
        case RaceType::Checkpoints:
            race.timerType = TimerType::CountDown;
            break;
        case RaceType::Elimination:
            if (race.totalRacers <= 1) race.totalRacers = 2;
            race.timerType = TimerType::CountDown;
            // Starts the countdown at a full interval.
            race.eliminationCounter = race.eliminationTime;
            break;
        case RaceType::TimeTrial:  // hook: a lone car against the clock
            race.enableReplay = false;
            race.showStartingGrid = false;
            race.totalRacers = 1;
            race.timerType = TimerType::CountUp;
            break;
        case RaceType::Drift:  // hook
            race.showStartingGrid = false;
            race.totalRacers = 1;
            race.timerType = race.timeLimit ? TimerType::CountDown : TimerType::CountUp;
            break;
    }
}

void LinkPathNodes(RaceManager& race) {
    if (race.pathContainer == nullptr) {
        engine::Log::Error("The race has no path container; cars have no circuit to follow");
        return;
    }
    std::vector<SceneObject*> nodes;
    race.pathContainer->CollectDescendants(nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The modulo closes the loop, so the last node faces the first. A lone node is its own
        // successor and is skipped, having no direction to look in.
        SceneObject& next = *nodes[(i + 1) % nodes.size()];
        if (&next != nodes[i]) nodes[i]->GetTransform().LookAt(next.GetTransform().Position());
    }
    auto* circuit = race.pathContainer->GetComponent<WaypointCircuit>();
    if (circuit != nullptr) {
        // Only empty lists are filled, so waypoints or distances already present are kept. The
        // nodes must come first, as the distances are measured along them.
        if (circuit->waypointList.empty()) circuit->waypointList = nodes;
        if (circuit->distances.empty()) circuit->CachePositionsAndDistances();
        race.raceDistance = circuit->distances.empty() ? 0.0f : circuit->distances.back();
    }
}

}  // namespace game::RaceSetup

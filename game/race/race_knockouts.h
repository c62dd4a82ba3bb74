#pragma once
// Racers leaving a running race: the elimination timer of an Elimination race, the knock-out itself in
// the three knock-out modes (the player's car goes to the computer driver, the racer stops colliding and
// leaves the running order), and the last one standing. The race controller's knock-out operations
// delegate here; the events and the message go up to the screens.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class RaceManager;
class Statistics;

namespace RaceKnockouts {

// Every frame of an Elimination race: at each interval the last running racer is eliminated.
void TickEliminationTimer(RaceManager& race);
// The last of the racers still running in the rank keeper's order; none without a rank keeper.
Statistics* LastPlace();
// `message` is reused for the racer's "out" line, so a knock-out builds no new string.
void KnockOut(RaceManager& race, Statistics& racer, std::string& message);
// Drops the knocked-out racers; the player's car alone in the list has won and finishes.
void FinishLastOneStanding(std::vector<Statistics*>& eliminationList);
// Moves the racer's colliders to the named physics layer.
void ChangeLayer(engine::SceneObject& racer, const std::string& lyrName);

}  // namespace RaceKnockouts

}  // namespace game

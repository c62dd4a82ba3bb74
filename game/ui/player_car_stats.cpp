/*
 * Whenever the player's car spawns while this is enabled, the car gets its StatsSetter linked and
 * filled in; other racers are ignored.
 */
#include "game/ui/player_car_stats.h"

#include "engine/scene_object.h"
#include "game/race/race_events.h"
#include "game/race/racer_car.h"
#include "game/ui/stats_setter.h"

namespace game {

void PlayerCarStats::OnEnable() { RaceEvents::OnRacerSpawned.Add<&PlayerCarStats::FitCar>(this); }
void PlayerCarStats::OnDisable() { RaceEvents::OnRacerSpawned.Remove<&PlayerCarStats::FitCar>(this); }

void PlayerCarStats::FitCar(engine::SceneObject& car, bool player) {
    if (!player) return;
    StatsSetter* stats = car.GetComponent<StatsSetter>();
    // A setter already on the car is reused, so it never gets a second one here.
    if (stats == nullptr) stats = &car.AddComponent<StatsSetter>();
    stats->cc = RacerCar::Of(car);
    stats->SetStat();
    // Zero or negative extra speed skips Apply.
    if (stats->ExtraSpeed() > 0) stats->Apply();
}

}  // namespace game

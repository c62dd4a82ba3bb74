#include "game/race/player_car_stats.h"

#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/race_events.h"
#include "game/race/racer_car.h"
#include "game/race/stats_setter.h"

namespace game {

void PlayerCarStats::OnEnable() { RaceEvents::OnRacerSpawned.Add<&PlayerCarStats::FitCar>(this); }
void PlayerCarStats::OnDisable() { RaceEvents::OnRacerSpawned.Remove<&PlayerCarStats::FitCar>(this); }

// The garage's statistics are the selected car's: a race started with another car (from the command
// line) keeps that car's own.
void PlayerCarStats::FitCar(engine::SceneObject& car, bool player) {
    if (!player) return;
    const ItemInfo* selected = GuiManager::GetSelectedItem();
    if (selected == nullptr || !car.name.starts_with(selected->key)) return;
    StatsSetter* stats = car.GetComponent<StatsSetter>();
    if (stats == nullptr) stats = &car.AddComponent<StatsSetter>();
    stats->cc = RacerCar::Of(car);
    stats->SetStat();
    if (stats->ExtraSpeed() > 0) stats->Apply();
}

}  // namespace game

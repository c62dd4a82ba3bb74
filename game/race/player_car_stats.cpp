#include "game/race/player_car_stats.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/race_events.h"
#include "game/race/racer_car.h"
#include "game/race/stats_setter.h"

namespace game {

namespace {

// The catalogue car the player races: the selected one, or for a race started with another car (from the
// command line) that car's own entry, with its own upgrades.
const ItemInfo* RacedItem(const engine::SceneObject& car) {
    const ItemInfo* selected = GuiManager::GetSelectedItem();
    if (selected != nullptr && !selected->key.empty() && car.name.starts_with(selected->key)) return selected;
    for (const auto& item : GuiManager::Items())
        if (!item->key.empty() && car.name.starts_with(item->key)) return item.get();
    return nullptr;
}

}  // namespace

void PlayerCarStats::OnEnable() {
    RaceEvents::OnRacerSpawned.Add<&PlayerCarStats::FitCar>(this);
    RaceEvents::OnStandingsChanged.Add<&PlayerCarStats::ApplyOnceTheGridStands>(this);
}

void PlayerCarStats::OnDisable() {
    RaceEvents::OnRacerSpawned.Remove<&PlayerCarStats::FitCar>(this);
    RaceEvents::OnStandingsChanged.Remove<&PlayerCarStats::ApplyOnceTheGridStands>(this);
    pending_ = nullptr;
}

void PlayerCarStats::FitCar(engine::SceneObject& car, bool player) {
    if (!player) return;
    const ItemInfo* item = RacedItem(car);
    if (item == nullptr) {
        engine::Log::Warning("The player's car '{}' is in no catalogue entry: it races without its statistics",
                             car.name);
        return;
    }
    StatsSetter* stats = car.GetComponent<StatsSetter>();
    if (stats == nullptr) stats = &car.AddComponent<StatsSetter>();
    stats->cc = RacerCar::Of(car);
    stats->SetStatOf(*item);
    pending_ = stats;
}

// The computer cars spawned after the player's slot must be spread too, so the statistics wait for the
// whole grid.
void PlayerCarStats::ApplyOnceTheGridStands() {
    if (pending_ == nullptr) return;
    StatsSetter* stats = pending_;
    pending_ = nullptr;
    stats->Apply();
}

}  // namespace game

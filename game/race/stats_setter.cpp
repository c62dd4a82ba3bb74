/*
 * Fetches a car's speed, brake and acceleration statistics, then turns the speed one into extra
 * top speed. SetStat, which also answers the results screen's request while enabled, passes the
 * selected car to SetStatOf. Apply uses the speed fetched last, so a fetch must come first.
 */
#include "game/race/stats_setter.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/race_manager.h"
#include "game/race/racer_car.h"
#include "game/race/stat_reward_setter.h"
#include "game/race/stats_request.h"
#include "game/vehicle/arcade_car.h"

namespace game {
namespace {
// Statistic points per km/h of top speed.
constexpr int POINTS_PER_KMH = 4;
}  // namespace

void StatsSetter::OnCreate() { cc = GetComponent<ArcadeCar>(); }

void StatsSetter::OnEnable() { StatsRequest::SetStats.Add<&StatsSetter::SetStat>(this); }
void StatsSetter::OnDisable() { StatsRequest::SetStats.Remove<&StatsSetter::SetStat>(this); }

void StatsSetter::SetStat() {
    const ItemInfo* car = GuiManager::GetSelectedItem();
    if (car == nullptr) {
        engine::Log::Warning("StatsSetter on '{}': no selected car; its statistics stay as they are",
                             Object().name);
        return;
    }
    SetStatOf(*car);
}

void StatsSetter::SetStatOf(const ItemInfo& car) {
    // A boost replaces the car's own value instead of adding to it.
    speed = StatRewardSetter::maxSpeed ? MAX_STAT : car.GetCurrentSpeed();
    brakes = StatRewardSetter::maxBrakes ? MAX_STAT : car.GetCurrentBrakes();
    accel = StatRewardSetter::maxAccel ? MAX_STAT : car.GetCurrentAccel();
}

void StatsSetter::Apply() {
    if (cc == nullptr) return;
    // Integer division drops the remainder: 250 points add 62 km/h, 600 add 150. The bonus goes
    // onto the current top speed, so a second call on the same car adds it again.
    const float top = RacerCar::TopSpeedKmh(*cc) + static_cast<float>(speed / POINTS_PER_KMH);
    // The whole curve follows its last key, so the car pulls through the middle speeds in proportion.
    RacerCar::SetTopSpeedKmh(*cc, top);
    engine::Log::Info("{}: top speed {} km/h with its speed statistic", Object().name, top);
    if (RaceManager::instance != nullptr) RaceManager::instance->RefreshAiCarsSpeed(top);
}

}  // namespace game

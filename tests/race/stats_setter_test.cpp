// The statistics a racing car fetches for the selected car: its current values, and the greatest value
// for a statistic this race's power boost is on; and the top speed each catalogue car races at.

#include "game/race/stats_setter.h"

#include <memory>

#include "engine/object_template.h"
#include "engine/scene_manager.h"
#include "game/race/racer_car.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/vehicle_components.h"
#include "support/flat_test_scene.h"
#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/race/stat_reward_setter.h"
#include "game/race/stats_request.h"
#include "ui/game_fixture.h"

namespace {

class StatsSetterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game::GuiManager::ItemList items;
        items.push_back(std::make_unique<game::ItemInfo>());
        game::ItemInfo& car = *items.back();
        car.id = "car_a";
        car.key = "A";
        car.selectedAtStart = true;
        car.speed = 150;
        car.brakes = 100;
        car.accel = 120;
        game::GuiManager::SetItems(std::move(items));
    }
};

TEST_F(StatsSetterTest, EachBoostedStatisticCountsAsTheGreatestAndTheOthersKeepTheCarsOwn) {
    const struct {
        bool maxSpeed, maxBrakes, maxAccel;
        int speed, brakes, accel;
    } cases[] = {
        {false, false, false, 150, 100, 120},
        {true, false, false, 600, 100, 120},
        {false, true, false, 150, 600, 120},
        {false, false, true, 150, 100, 600},
        {true, true, true, 600, 600, 600},
    };
    auto& stats = engine::SceneManager::Active().CreateObject("Car").AddComponent<game::StatsSetter>();
    for (const auto& c : cases) {
        game::StatRewardSetter::maxSpeed = c.maxSpeed;
        game::StatRewardSetter::maxBrakes = c.maxBrakes;
        game::StatRewardSetter::maxAccel = c.maxAccel;
        game::StatsRequest::CallSetStats();
        EXPECT_EQ(stats.speed, c.speed) << c.maxSpeed << c.maxBrakes << c.maxAccel;
        EXPECT_EQ(stats.brakes, c.brakes) << c.maxSpeed << c.maxBrakes << c.maxAccel;
        EXPECT_EQ(stats.accel, c.accel) << c.maxSpeed << c.maxBrakes << c.maxAccel;
    }
}

// A car's base speed statistic is its top speed in km/h, and each upgrade point adds a quarter of a km/h:
// the template holds the car without its statistic, which adds a quarter of all its points in a race.
TEST_F(StatsSetterTest, EveryCatalogueCarRacesAtTheTopSpeedItsStatisticShows) {
    if (!engine::Templates::IsRegistered("ArcadeCar")) game::RegisterVehicleComponents();
    game::GuiManager::Reset();  // the packaged catalogue again
    ASSERT_FALSE(game::GuiManager::Items().empty());
    engine::Scene& scene = engine::SceneManager::Active();
    float x = 0.0f;
    for (const auto& item : game::GuiManager::Items()) {
        for (int level : {0, 3}) {
            item->SetSpeedLevel(level);
            engine::SceneObject* car = test_support::SpawnCar(scene, item->key, {x += 6.0f, 0.25f, 0.0f});
            ASSERT_NE(car, nullptr) << item->key;
            auto& stats = car->AddComponent<game::StatsSetter>();
            stats.cc = game::RacerCar::Of(*car);
            stats.SetStatOf(*item);
            stats.Apply();
            const float expected = static_cast<float>(item->speed) + item->GetUpgradeSpeed() / 4.0f;
            EXPECT_NEAR(game::RacerCar::TopSpeedKmh(*stats.cc), expected, 1.0f)
                << item->key << " at speed level " << level;
        }
    }
}

}  // namespace

// The statistics a racing car fetches for the selected car: its current values, and the greatest value
// for a statistic this race's power boost is on.

#include "game/race/stats_setter.h"

#include <memory>

#include "engine/scene_manager.h"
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

}  // namespace

/*
 * Checks how a car's upgrade levels become statistics, how ownership and selection are settled,
 * and how a car is read from its JSON asset. Upgrades and selection go through the data folder
 * under names that end in the car's id, so cars in a test need ids of their own. Selecting a car
 * raises the static OnSelectItem event, and the loaded cars update their own state from it. A
 * handler must therefore be taken off that event before the object behind it goes away.
 */
#include "game/progression/item_info.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"
#include "progression/progression_fixture.h"

using game::GuiManager;
using game::ItemInfo;
using game::SerializationManager;

namespace {

class ItemInfoTest : public testsupport::ProgressionTest {
protected:
    static std::unique_ptr<ItemInfo> Car(const char* id, bool selectedAtStart, bool unlockedAtStart) {
        auto car = std::make_unique<ItemInfo>();
        car->id = id;
        car->key = std::string("Key_") + id;
        car->selectedAtStart = selectedAtStart;
        car->unlockedAtStart = unlockedAtStart;
        return car;
    }
    void ThreeCars() {
        GuiManager::ItemList items;
        items.push_back(Car("a", false, true));
        items.push_back(Car("b", true, false));
        // A second car that claims to be selected at start. The tests can then show that the
        // earlier one, b, is chosen, and that selecting a leaves c unselected too.
        items.push_back(Car("c", true, false));
        GuiManager::SetItems(std::move(items));
    }
};

TEST_F(ItemInfoTest, CalculateUpgradeWithDefaultTables) {
    ItemInfo car;
    // The points are totals for a level, not steps: 50 at level 1 and 135 at level 3. Levels past
    // the tenth keep its 275, and a negative level gives 0.
    const std::pair<int, int> table[] = {{0, 0}, {3, 135}, {10, 275}, {11, 275}, {-1, 0}, {1, 50}};
    for (auto [level, points] : table) EXPECT_EQ(car.CalculateUpgrade(level), points) << "level " << level;
}

TEST_F(ItemInfoTest, CurrentAndTotalStatistics) {
    ItemInfo car;
    car.id = "fast";
    car.speed = 200;
    car.brakes = 10;
    car.accel = 0;
    car.SetSpeedLevel(2);
    EXPECT_EQ(car.GetUpgradeSpeed(), 95);
    EXPECT_EQ(car.GetCurrentSpeed(), 295);
    // The total is the base with all upgrades bought, 200 + 275, whatever the level now; the
    // current speed has only level 2's 95.
    EXPECT_EQ(car.GetTotalSpeed(), 475);
    EXPECT_EQ(car.GetCurrentBrakes(), 10);
    EXPECT_EQ(car.GetTotalBrakes(), 285);
    car.SetAccelLevel(10);
    EXPECT_EQ(car.GetCurrentAccel(), 275);
    EXPECT_EQ(folder.Content("speedUpgrade_fast.dat"), "2");
    EXPECT_EQ(folder.Content("accelUpgrade_fast.dat"), "10");
}

TEST_F(ItemInfoTest, FreshInstallationOwnershipAndSelection) {
    ThreeCars();
    const auto& items = GuiManager::Items();
    EXPECT_TRUE(items[0]->IsUnlocked());
    EXPECT_FALSE(items[0]->IsSelected());
    EXPECT_TRUE(items[1]->IsUnlocked());  // selected at start means owned
    EXPECT_TRUE(items[1]->IsSelected());
    EXPECT_EQ(GuiManager::GetSelectedItem(), items[1].get());
    EXPECT_EQ(GuiManager::GetItemById("c"), items[2].get());
    EXPECT_EQ(GuiManager::GetItemById("zz"), nullptr);
}

TEST_F(ItemInfoTest, SelectionBroadcastMarksExactlyOneCar) {
    ThreeCars();
    const auto& items = GuiManager::Items();
    std::vector<std::string> heard;
    ItemInfo::OnSelectItem.Add(&heard, [&](const std::string& id) { heard.push_back(id); });
    items[0]->SelectItem();
    EXPECT_TRUE(items[0]->IsSelected());
    EXPECT_FALSE(items[1]->IsSelected());
    EXPECT_FALSE(items[2]->IsSelected());
    EXPECT_EQ(SerializationManager::ReadFileString("CurrentCar", ""), "a");
    EXPECT_EQ(GuiManager::GetSelectedItem(), items[0].get());
    // Choosing the selected car again raises the event again, which is why "a" is heard twice.
    items[0]->SelectItem();  // again: the same values
    EXPECT_TRUE(items[0]->IsSelected());
    EXPECT_FALSE(items[2]->IsSelected());
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
    // The event is static and the handler refers to the local list, so it must be removed before
    // the test returns.
    ItemInfo::OnSelectItem.Remove(&heard);
}

TEST_F(ItemInfoTest, UnloadedCarsNoLongerHearTheBroadcast) {
    ThreeCars();
    // Replacing the list destroys the cars. Each must have left the event by then, or the next
    // broadcast would call into an object that no longer exists.
    GuiManager::SetItems({});
    EXPECT_TRUE(ItemInfo::OnSelectItem.Empty());
    ItemInfo::NotifySelectItem("a");
    // A car that still listened would have stored its selection under this name.
    EXPECT_FALSE(engine::FileIo::Exists(folder.File("selected_a.dat")));
}

TEST_F(ItemInfoTest, AssetFieldsAndDefaults) {
    // unlockBy mixes names with a number on purpose: 2 is read as hardCoins, and the unknown name
    // is dropped while the other entries stay. The text given for speed tests a wrong type.
    nlohmann::json asset = {{"id", "x"},          {"itemName", "Express"}, {"key", "Rally"},
                            {"unlockBy", {"softCoins", "videoPurchase", 2, "bogus"}},
                            {"priceInCoins", 900}, {"speed", "fast"},        {"upgradeTable", {0, 1, 2}}};
    engine::LogCapture log;
    auto car = ItemInfo::FromJson(asset, "Items/Test");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->itemName, "Express");
    EXPECT_EQ(car->unlockBy, (std::vector<ItemInfo::unlockModes>{ItemInfo::unlockModes::softCoins,
                                                                 ItemInfo::unlockModes::videoPurchase,
                                                                 ItemInfo::unlockModes::hardCoins}));
    EXPECT_EQ(car->priceInCoins, 900);
    EXPECT_EQ(car->speed, 0);  // wrong type keeps the default
    EXPECT_EQ(car->upgradeTable, (std::vector<int>{0, 1, 2}));
    // The asset has no timeTable, so the default one stays, while the shorter upgradeTable
    // replaces its default completely.
    EXPECT_EQ(car->timeTable.back(), 43200);
    EXPECT_TRUE(log.Contains("Items/Test"));
    // The id is the one thing that cannot be defaulted here: without it no car is made.
    EXPECT_EQ(ItemInfo::FromJson(nlohmann::json{{"itemName", "no id"}}, "Items/NoId"), nullptr);
}

}  // namespace

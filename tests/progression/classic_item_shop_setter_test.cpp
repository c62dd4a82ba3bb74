// The gem shop's entries: coins for gems when the player can pay, the coins pop-up when not, and a price
// that turns red while it is out of reach.

#include "game/progression/classic_item_shop_setter.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/garage_fixture.h"

namespace {

using game::GuiManager;

// Builds one shop entry selling 25 gems for 2250 coins, with its button and setter on the same
// object and its labels and icon on children.
class ClassicItemShopSetterTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // The fields are filled while the scene is being built, before Frames(1) runs the first
        // frame, so the entry starts with its price and labels in place.
        Open("Shop", [this](engine::Scene& scene) {
            engine::SceneObject& entry = scene.CreateObject("Entry");
            button = &entry.AddComponent<engine::Button>();
            shop = &entry.AddComponent<game::ClassicItemShopSetter>();
            shop->amount = 25;
            shop->price = 2250;
            shop->icon = "gem";
            shop->amountLab = &scene.CreateObject("Amount", &entry).AddComponent<engine::Text>();
            shop->priceLab = &scene.CreateObject("Price", &entry).AddComponent<engine::Text>();
            shop->iconImg = &scene.CreateObject("Icon", &entry).AddComponent<engine::Image>();
        });
        Frames(1);
    }
    // Exact comparison works because full red is made of the exact values 1 and 0; blue is not
    // looked at.
    bool PriceIsRed() const { return shop->priceLab->color.g == 0.0f && shop->priceLab->color.r == 1.0f; }

    engine::Button* button = nullptr;
    game::ClassicItemShopSetter* shop = nullptr;
};

TEST_F(ClassicItemShopSetterTest, ShortOfCoinsTheEntryIsRedAndOpensTheCoinsPopUp) {
    EXPECT_EQ(shop->amountLab->text, "+25");
    EXPECT_EQ(shop->priceLab->text, "2250");
    EXPECT_EQ(shop->iconImg->sprite, "gem");
    EXPECT_TRUE(PriceIsRed());
    button->Click();
    EXPECT_EQ(coinsPopUps, 1);
    EXPECT_EQ(GuiManager::GetHardCoins(), 0);
}

TEST_F(ClassicItemShopSetterTest, BuyingTradesTheCoinsForTheGemsAndRedrawsThePrice) {
    GuiManager::SetCoins(2300);
    // No frame runs between the new balance and this check, so the colour must follow the change
    // of coins itself.
    EXPECT_FALSE(PriceIsRed());
    button->Click();
    EXPECT_EQ(GuiManager::GetCoins(), 50);
    EXPECT_EQ(GuiManager::GetHardCoins(), 25);
    // 2300 - 2250 leaves 50, less than the price, so the purchase itself turns the entry red
    // again.
    EXPECT_TRUE(PriceIsRed());
    EXPECT_EQ(coinsPopUps, 0);
}

}  // namespace

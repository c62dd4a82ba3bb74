/*
 * Sells hard coins for coins from a shop button. Enabling the entry draws it and subscribes Draw
 * to coin changes, so a purchase that announces new coins also recolours the price. BuyAction
 * checks the balance, saves both changes together and then notifies.
 */
#include "game/progression/classic_item_shop_setter.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/gui_manager.h"
#include "game/progression/save_group.h"
#include "game/progression/shop_requests.h"

namespace game {
namespace {
constexpr engine::Color SHORT_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace

void ClassicItemShopSetter::OnStart() {
    if (auto* button = GetComponent<engine::Button>())
        button->OnClick.Add<&ClassicItemShopSetter::BuyAction>(this);
}

void ClassicItemShopSetter::OnEnable() {
    Draw();
    GuiManager::OnChangeCoins.Add<&ClassicItemShopSetter::Draw>(this);
}

void ClassicItemShopSetter::OnDisable() {
    GuiManager::OnChangeCoins.Remove<&ClassicItemShopSetter::Draw>(this);
}

void ClassicItemShopSetter::Draw() {
    if (amountLab != nullptr) amountLab->text = "+" + std::to_string(amount);
    if (priceLab != nullptr) {
        priceLab->text = std::to_string(price);
        // A price equal to the balance stays white, as CanSpend accepts it: with 100 coins, 100 is
        // white and 101 red.
        priceLab->color = GuiManager::GetCoins() < price ? SHORT_COLOR : engine::Color::White();
    }
    if (iconImg != nullptr) iconImg->sprite = icon;
}

// The coins paid and the hard coins bought are saved as one group.
void ClassicItemShopSetter::BuyAction() {
    // AddToBalance stops at 0 instead of refusing, so without this check 30 coins would buy an
    // entry priced 50.
    if (!GuiManager::CanSpend(Currency::Coins, price)) {
        ShopRequests::OpenCoins.Raise();
        return;
    }
    SaveGroup group;
    GuiManager::AddToBalance(group, Currency::Coins, -price);
    GuiManager::AddToBalance(group, Currency::HardCoins, amount);
    if (!group.Commit()) return;
    GuiManager::NotifyChangeCoins();
    GuiManager::NotifyChangeHardCoins();
}

}  // namespace game

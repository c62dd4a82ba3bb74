/*
 * Draws one shop entry and carries out its trade of coins for hard coins. While enabled it listens
 * for coin changes, so the price colour follows the balance, after its own purchases too.
 */
#include "game/progression/classic_item_shop_setter.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/gui_manager.h"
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
    // Drawn at once, because coin changes made while the entry was disabled did not reach it.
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
        priceLab->color = GuiManager::GetCoins() < price ? SHORT_COLOR : engine::Color::White();
    }
    if (iconImg != nullptr) iconImg->sprite = icon;
}

void ClassicItemShopSetter::BuyAction() {
    // A balance equal to the price is enough: 50 coins pay a price of 50 and leave 0.
    if (GuiManager::GetCoins() < price) {
        ShopRequests::OpenCoins.Raise();
        return;
    }
    GuiManager::SetCoins(GuiManager::GetCoins() - price);
    GuiManager::SetHardCoins(GuiManager::GetHardCoins() + amount);
}

}  // namespace game

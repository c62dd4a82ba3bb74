#pragma once
// A shop entry that trades coins for hard coins: "+10" for a price in coins, the price red while the
// player cannot pay it. Pressing it with too few coins opens the coins pop-up instead.

#include <string>

#include "engine/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ClassicItemShopSetter : public engine::Component {
public:
    int amount = 0;  // hard coins given
    int price = 0;   // coins asked
    std::string icon;
    engine::Text* amountLab = nullptr;
    engine::Text* priceLab = nullptr;
    engine::Image* iconImg = nullptr;

    void BuyAction();
    void Draw();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

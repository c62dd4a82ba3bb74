/*
 * Checks which icon IconForSprite picks for a sprite name. Keywords are found inside longer names
 * and in either case, and names without a known one give None.
 */
#include "frontend/ui_icons.h"

#include <gtest/gtest.h>

namespace {

using frontend::IconForSprite;
using frontend::UiIcon;

TEST(UiIconsTest, SpriteNamesPickTheirIcon) {
    struct Case {
        const char* sprite;
        UiIcon icon;
    };
    const Case cases[] = {
        {"", UiIcon::None},
        {"coin", UiIcon::Coin},
        {"CoinIcon", UiIcon::Coin},
        {"gem", UiIcon::HardCoin},
        {"hardCoins", UiIcon::HardCoin},  // not a plain coin
        {"starOn", UiIcon::Star},
        {"gas", UiIcon::Gas},
        {"ButtonBack", UiIcon::Back},
        {"popupBackground", UiIcon::None},  // a background is a panel, not a back arrow
        {"progressBar", UiIcon::None},
        {"pause", UiIcon::Pause},
        {"carSelect", UiIcon::Car},
        {"arrowDown", UiIcon::Down},
        {"arrowUp", UiIcon::Up},
        {"something", UiIcon::None},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row it
    // was.
    for (const Case& c : cases) EXPECT_EQ(IconForSprite(c.sprite), c.icon) << c.sprite;
}

}  // namespace

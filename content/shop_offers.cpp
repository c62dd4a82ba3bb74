/*
 * Builds the shop pop-ups' contents once, as widgets wired to game components that do the paying.
 * ShopPopUp makes the frame and returns its root; CoinsOffers, GemsOffers and GasOffers then look
 * up the panel inside that root and add their rows, so the frame has to exist first. CoinsOffers
 * also builds two further pop-ups on the canvas, the free-coins panel and its result. One
 * FreeCoinsReward component serves both, and its pointers are filled in step by step as the
 * widgets are made.
 */
#include "content/shop_offers.h"

#include <string>

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/free_coins_reward.h"
#include "game/ads/more_coins.h"
#include "game/ads/more_gas.h"
#include "game/ads/rewarded_video.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/classic_item_shop_setter.h"
#include "game/progression/clock_manager.h"
#include "game/services/analytics_button.h"
#include "game/ui/shop_pop_up_message.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;

// The message box in ShopPopUp starts at 130 and is 100 tall, so it ends at 230 and leaves 20
// units above the first offer.
constexpr float OFFERS_TOP = 250.0f;
// Rows are placed 100 apart, so a height of 84 leaves a gap of 16 between them.
constexpr engine::Vector2 OFFER_SIZE{540, 84};
// The second row ends at 210 + 100 + 84 = 394 and the close button starts at 540 - 24 - 76 = 440,
// which leaves 46 units between them. Another row needs a taller panel.
constexpr float FREE_COINS_PANEL_HEIGHT = 540.0f;
constexpr float FREE_ROWS_TOP = 210.0f;  // under the free-coins panel's title

// One pack: how many gems it gives and the coins it costs. The packs below work out at 100, 90 and
// about 83 coins per gem.
struct GemDeal {
    int gems;
    int coins;
};
// Bigger packs are a little cheaper per gem.
constexpr GemDeal GEM_DEALS[] = {{10, 1000}, {25, 2250}, {60, 5000}};

// The child is dereferenced unchecked, so the root must come from Screen::PopUp or otherwise hold
// a child named "Panel".
SceneObject& PanelOf(SceneObject& popUp) { return *popUp.Find("Panel"); }

// Returns the button without a click handler, because the callers differ: the coins and gas offers
// add their own, while the free-coins panel hands the button to its FreeCoinsReward.
engine::Button& VideoOffer(engine::Scene& scene, SceneObject& panel, const char* name, int caption,
                           float top = OFFERS_TOP) {
    engine::Button& button =
        TextButton(scene, panel, name, caption, At(TOP, {0, top}, OFFER_SIZE), Palette::GOOD, SMALL_TEXT + 4);
    // Availability is read here once, while the screen is being built.
    button.interactable = game::RewardedVideo::Available();
    return button;
}

// A row's caption on the left and the coins it pays on the right, as the wallet reads them.
engine::Text& OfferAmount(engine::Scene& scene, engine::Button& button) {
    // The caption moves to the left so that it does not run into the amount, which is
    // right-aligned in the same row.
    button.Object().Find("Caption")->GetComponent<engine::Text>()->alignment = TextAlignment::MiddleLeft;
    return Value(scene, button.Object(), "Amount", At(RIGHT, {-20, 0}, {220, 60}), SMALL_TEXT + 4,
                 TextAlignment::MiddleRight, true, Palette::TEXT);
}

// The hourly gift: a button while it is ready, the time left while it is not. The group carries the
// panel's component, beside the gift's clock.
game::FreeCoinsReward& FreeGift(engine::Scene& scene, SceneObject& panel, float top) {
    SceneObject& gift = Group(scene, panel, "FreeCoins", At(TOP, {0, top}, OFFER_SIZE));
    auto& clock = gift.AddComponent<game::ClockManager>();
    clock.clockName = "FreeCoinsClock";
    clock.hours = 1;
    auto& reward = gift.AddComponent<game::FreeCoinsReward>();

    engine::Button& button = TextButton(scene, gift, "FreeGiftButton", Id::FREE_COINS_GIFT,
                                        At(CENTRE, {0, 0}, OFFER_SIZE), Palette::ACCENT, SMALL_TEXT + 4);
    reward.buttonFreeReward = &button;
    reward.coinsFreeText = &OfferAmount(scene, button);

    // This face fills the same group as the gift button, so the two are alternatives in one place,
    // not neighbours.
    engine::Image& waiting = StretchedPanel(scene, gift, "Waiting", Palette::PANEL);
    waiting.raycastTarget = true;
    Label(scene, waiting.Object(), "Caption", Id::FREE_COINS_NEXT, At(LEFT, {24, 0}, {300, 60}),
          SMALL_TEXT + 2, TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    reward.timeText = &Value(scene, waiting.Object(), "Time", At(RIGHT, {-24, 0}, {200, 60}), MEDIUM_TEXT - 4,
                             TextAlignment::MiddleRight, true, Palette::COIN);
    // The component is still incomplete here: FreeCoinsPanel adds the video button and its amount,
    // and FreeCoinsResult the result's texts, button and root.
    return reward;
}

// What the panel gave, with the hint and a second video button: after a video the hint asks for
// another, after the gift it says when the next one comes or that a video pays now.
SceneObject& FreeCoinsResult(engine::Scene& scene, SceneObject& canvas, game::FreeCoinsReward& reward) {
    // PopUp returns the inner panel, which takes the widgets, and passes back the root, which is
    // what gets shown and closed.
    SceneObject* result = nullptr;
    SceneObject& resultPanel = PopUp(scene, canvas, "FreeCoinsResult", {620, 320}, &result);
    Panel(scene, resultPanel, "Icon", At(TOP, {0, 24}, {72, 72}), Palette::TEXT, "coin");
    reward.coinsGetText = &Value(scene, resultPanel, "Amount", At(TOP, {0, 104}, {560, 56}), MEDIUM_TEXT,
                                 TextAlignment::MiddleCenter, true, Palette::COIN);
    reward.msgText = &Value(scene, resultPanel, "Hint", At(TOP, {0, 164}, {580, 40}), SMALL_TEXT - 2,
                            TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    // Two 260-wide buttons centred at -140 and 140 leave a gap of 20 between them.
    engine::Button& video = TextButton(scene, resultPanel, "FreeCoinsResultVideoButton", Id::FREE_COINS_VIDEO,
                                       At(BOTTOM, {-140, -20}, {260, 64}), Palette::GOOD, SMALL_TEXT + 4);
    video.interactable = game::RewardedVideo::Available();
    reward.buttonVideoRewardPopUp = &video;
    CloseOnClick(TextButton(scene, resultPanel, "FreeCoinsResultCloseButton", Id::CLOSE,
                            At(BOTTOM, {140, -20}, {260, 64}), Palette::ACCENT, SMALL_TEXT + 4),
                 *result);
    // The result is a separate pop-up on the canvas, not a child of the free-coins panel, so the
    // component reaches it through this pointer.
    reward.getCoinsPopUp = result;
    return *result;
}

// The free-coins panel: coins for a video, and the hourly gift.
FreeCoinsPopUps FreeCoinsPanel(engine::Scene& scene, SceneObject& canvas) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, canvas, "FreeCoinsPanel", {620, FREE_COINS_PANEL_HEIGHT}, &root);
    Panel(scene, panel, "Icon", At(TOP, {0, 28}, {96, 96}), Palette::TEXT, "coin");
    Label(scene, panel, "Title", Id::FREE_COINS_TITLE, At(TOP, {0, 134}, {560, 50}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true, Palette::COIN);
    engine::Button& video =
        VideoOffer(scene, panel, "FreeCoinsVideoButton", Id::FREE_COINS_VIDEO, FREE_ROWS_TOP);
    game::FreeCoinsReward& reward = FreeGift(scene, panel, FREE_ROWS_TOP + 100);
    reward.buttonVideoReward = &video;
    reward.coinsVideoText = &OfferAmount(scene, video);
    CloseOnClick(TextButton(scene, panel, "FreeCoinsPanelCloseButton", Id::CLOSE,
                            At(BOTTOM, {0, -24}, {260, 76}), Palette::ACCENT),
                 *root);
    return {root, &FreeCoinsResult(scene, canvas, reward)};
}

// The middle pack is centred: indices 0, 1 and 2 land at -190, 0 and 190, and tiles 170 wide leave
// gaps of 20. A fourth would be centred at 380, beyond the panel's half width of 310, so adding a
// deal means changing this spacing.
void GemDealButton(engine::Scene& scene, SceneObject& panel, int index, const GemDeal& deal) {
    const std::string name = "GemsOffer" + std::to_string(index);
    engine::Image& face =
        Panel(scene, panel, name, At(TOP, {(index - 1) * 190.0f, OFFERS_TOP}, {170, 170}), Palette::PANEL);
    // The tile is a plain panel turned into a button, so it has to accept pointer hits itself.
    face.raycastTarget = true;
    face.Object().AddComponent<engine::Button>();
    auto& entry = face.Object().AddComponent<game::ClassicItemShopSetter>();
    entry.amount = deal.gems;
    entry.price = deal.coins;
    entry.icon = "gem";
    // Made without a picture; the setter holds both this image and the icon's name.
    entry.iconImg = &Panel(scene, face.Object(), "Icon", At(TOP, {0, 14}, {60, 60}), Palette::TEXT);
    entry.amountLab = &Value(scene, face.Object(), "Amount", At(TOP, {0, 78}, {150, 40}), MEDIUM_TEXT - 10,
                             TextAlignment::MiddleCenter, true, Palette::HARD_COIN);
    Panel(scene, face.Object(), "Coin", At(BOTTOM_LEFT, {18, -14}, {30, 30}), Palette::TEXT, "coin");
    entry.priceLab = &Value(scene, face.Object(), "Price", At(BOTTOM_RIGHT, {-16, -12}, {100, 34}),
                            SMALL_TEXT, TextAlignment::MiddleRight);
}

}  // namespace

// A shop pop-up: an icon, a message, room for its offers (`height`) and a close button.
SceneObject& ShopPopUp(engine::Scene& scene, SceneObject& canvas, const char* name, const char* icon,
                       int shortOf, int plain, float height) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, canvas, name, {620, height}, &root);
    Panel(scene, panel, "Icon", At(TOP, {0, 28}, {96, 96}), Palette::TEXT, icon);
    auto& message = root->AddComponent<game::ShopPopUpMessage>();
    // Both sentences take this same place and would overlap if shown together, so ShopPopUpMessage
    // is given both objects.
    const Place line = At(TOP, {0, 130}, {560, 100});
    message.shortMessage = &Label(scene, panel, "Message", shortOf, line, SMALL_TEXT).Object();
    message.plainMessage = &Label(scene, panel, "PlainMessage", plain, line, SMALL_TEXT).Object();
    CloseOnClick(TextButton(scene, panel, std::string(name) + "CloseButton", Id::CLOSE,
                            At(BOTTOM, {0, -24}, {260, 76}), Palette::ACCENT),
                 *root);
    return *root;
}

FreeCoinsPopUps CoinsOffers(engine::Scene& scene, SceneObject& canvas, SceneObject& popUp) {
    SceneObject& panel = PanelOf(popUp);
    auto& more = popUp.AddComponent<game::MoreCoins>();
    // MoreCoins sits on the root of the pop-up that holds this button, so the handler's target
    // belongs to the same pop-up.
    VideoOffer(scene, panel, "MoreCoinsVideoButton", Id::MORE_COINS_VIDEO)
        .OnClick.Add<&game::MoreCoins::ButtonVideoReward>(&more);
    // The free coins open over the shop, which is there again when they close.
    const FreeCoinsPopUps free = FreeCoinsPanel(scene, canvas);
    engine::Button& open =
        TextButton(scene, panel, "FreeCoinsButton", Id::FREE_COINS_TITLE,
                   At(TOP, {0, OFFERS_TOP + 100}, OFFER_SIZE), Palette::ACCENT, SMALL_TEXT + 4);
    // How many players look for the free coins, beside the video right above.
    auto& tracker = open.Object().AddComponent<game::AnalyticsButton>();
    tracker.category = "Shop";
    tracker.action = "Free Coins Panel";
    // The lambda copies the panel's pointer, because the local struct is gone by the time of a
    // click. Moving the panel to last sibling puts it over the shop, which stays open.
    open.OnClick.Add(&open, [shown = free.panel] {
        shown->SetActive(true);
        shown->SetAsLastSibling();
    });
    return free;
}

void GemsOffers(engine::Scene& scene, SceneObject& popUp) {
    SceneObject& panel = PanelOf(popUp);
    Label(scene, panel, "ShopTitle", Id::GARAGE_SHOP_TITLE, At(TOP, {0, OFFERS_TOP - 44}, {500, 36}),
          SMALL_TEXT, TextAlignment::MiddleCenter, true, Palette::TEXT_DIM);
    // The index sets both the tile's name and its column, so the table's order is the order from
    // left to right.
    int index = 0;
    for (const GemDeal& deal : GEM_DEALS) GemDealButton(scene, panel, index++, deal);
}

// A single row ending at 334; with the gas pop-up's height of 470 the close button starts at 370.
void GasOffers(engine::Scene& scene, SceneObject& popUp) {
    auto& more = popUp.AddComponent<game::MoreGas>();
    VideoOffer(scene, PanelOf(popUp), "MoreGasVideoButton", Id::MORE_GAS_VIDEO)
        .OnClick.Add<&game::MoreGas::ButtonVideoReward>(&more);
}

}  // namespace content

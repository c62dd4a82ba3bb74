/*
 * Builds the main menu on one canvas: the background and title, the top bar with level, wallet and
 * gas, the quick-race button with a row of four under it, and the pop-ups and screens those
 * buttons open. The helpers each make one block and hand back the objects or buttons that still
 * need wiring, and BuildMenuScreen joins them with plain pointers between scene objects. Creation
 * order matters, since a block has to exist before another can be given its address. Drawing order
 * is settled separately at the end by moving siblings, so the order of creation does not decide
 * what covers what among the overlays.
 */
#include "content/menu_screen.h"

#include <string>
#include <tuple>

#include "content/dev_panel.h"
#include "content/garage_screen.h"
#include "content/options_screen.h"
#include "content/rate_me_screen.h"
#include "content/screen_builder.h"
#include "content/season_screen.h"
#include "content/shop_offers.h"
#include "content/time_trial_screen.h"
#include "content/tutorial_screen.h"
#include "content/version_notes_screen.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/race/pole_position_reward.h"
#include "game/services/on_enable_show_version.h"
#include "game/scene_flow/check_scene_order.h"
#include "game/ui/coins_panels.h"
#include "game/ui/coins_setter.h"
#include "game/ui/gas_bar_setter.h"
#include "game/ui/gas_setter.h"
#include "game/ui/hard_coins_setter.h"
#include "game/ui/player_level_setter.h"
#include "game/ui/player_px_bar_setter.h"
#include "game/ui/player_px_setter.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/quick_race_setter.h"
#include "game/ui/re_open_season.h"
#include "game/ui/rotate_loading.h"
#include "game/ui/shop_pop_up_message.h"
#include "game/ui/tutorial_manager.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::Image;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;

// Also fixes where the notices under the bar start and is passed to the season screen, so a change
// here moves those too.
constexpr float TOP_BAR_HEIGHT = 104.0f;
// Narrow enough that the level block and the three wallet blocks leave a gap on a 4:3 window too.
constexpr float WALLET_WIDTH = 200.0f;
// Shared by the level caption, the experience track and its text, which all start at x 120 and so
// end together at 360.
constexpr float PX_WIDTH = 240.0f;
// The foot of the row of buttons under the main one, above the screen's bottom edge: clear of the advert
// banner with room for the tutorial's outline round one of them.
constexpr float BELOW_ROW_FOOT = BANNER_ROOM + 20.0f;
// Four buttons across a 4:3 screen's 1108 canvas units, a thumb's height each.
constexpr engine::Vector2 BELOW_BUTTON_SIZE{250, 96};
// Centre to centre: a 250 wide button plus an 18 gap. The whole row is 3 * 268 + 250 = 1054 wide,
// inside the 1108 of a 4:3 screen.
constexpr float BELOW_ROW_PITCH = 268.0f;

// A wallet counter in the top bar: an icon, the number, and the "+ 50" that flashes on a change; the
// whole block is a button (opening its shop pop-up). Returns the block.
template <class Counter>
SceneObject& WalletCounter(engine::Scene& scene, SceneObject& bar, const char* name, const char* icon,
                           float right, engine::Color color, engine::Button** button) {
    // `right` is the gap from the bar's right edge to the block's, written as a positive number
    // and negated here.
    Image& block = Panel(scene, bar, name, At(RIGHT, {-right, 0}, {WALLET_WIDTH, 72}), Palette::PANEL_LIGHT);
    block.raycastTarget = true;
    *button = &block.Object().AddComponent<engine::Button>();
    Panel(scene, block.Object(), "Icon", At(LEFT, {10, 0}, {52, 52}), Palette::TEXT, icon);
    engine::Text& number = Value(scene, block.Object(), "Amount", At(RIGHT, {-14, 0}, {124, 56}), MEDIUM_TEXT,
                                 TextAlignment::MiddleRight, true, color);
    // Positive y runs downwards, so an offset of 30 from the block's foot hangs this 30 high text
    // just below the block instead of over the number.
    engine::Text& extra = Value(scene, block.Object(), "Extra", At(BOTTOM_RIGHT, {-14, 30}, {124, 30}),
                                SMALL_TEXT, TextAlignment::MiddleRight, true, Palette::GOOD);
    // Counter can be any component with the fields extraCoins, gainColor and spendColor. It sits
    // on the number's own object and reaches the change text through the pointer.
    auto& counter = number.Object().AddComponent<Counter>();
    counter.extraCoins = &extra;
    counter.gainColor = Palette::GOOD;
    counter.spendColor = Palette::BAD;
    // Starts inactive, so the menu does not open with a change text beside a number that has not
    // changed.
    extra.Object().SetActive(false);
    return block.Object();
}

// Roots of the three shop pop-ups, owned by the scene. All three have the same type and are filled
// by position, so a swapped pair would compile and open the wrong shop.
struct ShopPopUps {
    SceneObject* coins;
    SceneObject* gems;
    SceneObject* gas;
};

// The pop-ups must already be built, because their addresses are stored in the click handling
// here.
void TopBar(engine::Scene& scene, SceneObject& canvas, const ShopPopUps& popUps) {
    Image& bar = Panel(scene, canvas, "TopBar", {}, Palette::PANEL);
    bar.Object().GetComponent<engine::UiRect>()->Place(TOP, TOP, {0, 0}, {1280, TOP_BAR_HEIGHT});
    // Stretch across the top whatever the window's shape.
    auto* rect = bar.Object().GetComponent<engine::UiRect>();
    // With the anchors on the left and right top corners, the width comes from the canvas and
    // sizeDelta.x is only what is added to it. It therefore has to go back to 0; the 1280 given to
    // Place would make the bar that much too wide.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->sizeDelta = {0, TOP_BAR_HEIGHT};
    SceneObject& top = bar.Object();

    // Level badge and experience, top left.
    Image& badge = Panel(scene, top, "Level", At(LEFT, {20, 0}, {84, 84}), Palette::ACCENT);
    Value(scene, badge.Object(), "Number", {}, MEDIUM_TEXT).Object().AddComponent<game::PlayerLevelSetter>();
    // The number was created with an empty placement, so this is what gives it the whole badge to
    // sit in.
    badge.Object().Find("Number")->GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    Label(scene, top, "LevelCaption", Id::MENU_LEVEL, At(TOP_LEFT, {120, 12}, {PX_WIDTH, 30}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    Image& track = Panel(scene, top, "PxTrack", At(TOP_LEFT, {120, 50}, {PX_WIDTH, 20}), Palette::TRACK);
    // Covers the whole track; the visible length comes from fillAmount, not from the rectangle's
    // size.
    Image& fill = Panel(scene, track.Object(), "PxFill", {}, Palette::GOOD);
    fill.Object().GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    fill.fillAmount = 0.0f;  // rises to the player's progress when the menu opens
    fill.Object().AddComponent<game::PlayerPxBarSetter>();
    Value(scene, top, "PxText", At(TOP_LEFT, {120, 72}, {PX_WIDTH, 28}), SMALL_TEXT,
          TextAlignment::MiddleLeft, false, Palette::TEXT_DIM)
        .Object()
        .AddComponent<game::PlayerPxSetter>();

    // Wallet and gas, top right.
    engine::Button* coinsButton = nullptr;
    engine::Button* gemsButton = nullptr;
    engine::Button* gasButton = nullptr;
    // Each call writes its button pointer, null until then. The blocks stand 20 apart: coins start
    // 20 from the right edge, gems at 20 + 200 + 20 = 240.
    WalletCounter<game::CoinsSetter>(scene, top, "CoinsButton", "coin", 20, Palette::COIN, &coinsButton);
    WalletCounter<game::HardCoinsSetter>(scene, top, "GemsButton", "gem", 40 + WALLET_WIDTH,
                                         Palette::HARD_COIN, &gemsButton);

    // Built by hand, not through WalletCounter, because gas has a bar under its number and no
    // change text. It is the third block from the right, at 60 + 2 * 200 = 460, so its left edge
    // is 660 in. On a 1108 wide canvas that is x 448, which leaves 88 free after the level block.
    Image& gas = Panel(scene, top, "GasButton", At(RIGHT, {-60 - 2 * WALLET_WIDTH, 0}, {WALLET_WIDTH, 72}),
                       Palette::PANEL_LIGHT);
    gas.raycastTarget = true;
    gasButton = &gas.Object().AddComponent<engine::Button>();
    Panel(scene, gas.Object(), "Icon", At(LEFT, {10, 0}, {52, 52}), Palette::TEXT, "gas");
    Value(scene, gas.Object(), "Amount", At(TOP_RIGHT, {-14, 2}, {124, 46}), MEDIUM_TEXT,
          TextAlignment::MiddleRight)
        .Object()
        .AddComponent<game::GasSetter>();
    Image& gasTrack =
        Panel(scene, gas.Object(), "Track", At(BOTTOM_RIGHT, {-14, -9}, {124, 12}), Palette::TRACK);
    Image& gasFill = Panel(scene, gasTrack.Object(), "Fill", {}, Palette::BAD);
    gasFill.Object().GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    auto& gasBar = gasFill.Object().AddComponent<game::GasBarSetter>();
    gasBar.okColor = Palette::GOOD;
    gasBar.lowColor = Palette::BAD;

    // One component on the bar serves both wallet buttons, whose handlers keep its address.
    auto& panels = top.AddComponent<game::CoinsPanels>();
    panels.coinsPopUp = popUps.coins;
    panels.hardCoinsPopUp = popUps.gems;
    coinsButton->OnClick.Add<&game::CoinsPanels::CoinsPanel>(&panels);
    gemsButton->OnClick.Add<&game::CoinsPanels::HardCoinsPanel>(&panels);
    // The pop-up's pointer is copied into the handler. `popUps` refers to a temporary of the
    // caller that is gone by the time anyone clicks, so capturing it by reference would dangle.
    gasButton->OnClick.Add(gasButton, [gas = popUps.gas] { game::ShopPopUpMessage::Open(gas, false); });
}

// Returns the root, not the inner panel: the root carries the reward component and is what the
// quick-race setter and the season screen are given.
SceneObject& PolePositionPopUp(engine::Scene& scene, SceneObject& canvas) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, canvas, "PolePosition", {760, 440}, &root);
    auto& offer = root->AddComponent<game::PolePositionReward>();
    Label(scene, panel, "Title", Id::POLE_TITLE, At(TOP, {0, 28}, {700, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true, Palette::ACCENT);
    Label(scene, panel, "Text", Id::POLE_TEXT, At(TOP, {0, 110}, {700, 110}), SMALL_TEXT + 4);
    engine::Button& video = TextButton(scene, panel, "PoleVideoButton", Id::POLE_VIDEO,
                                       At(BOTTOM, {-180, -36}, {320, 96}), Palette::GOOD);
    video.focusFirst = true;
    video.OnClick.Add<&game::PolePositionReward::ShowVideoReward>(&offer);
    engine::Button& close = TextButton(scene, panel, "PoleNoThanksButton", Id::POLE_CLOSE,
                                       At(BOTTOM, {180, -36}, {320, 96}), Palette::ACCENT, SMALL_TEXT);
    close.cancel = true;
    close.OnClick.Add<&game::PolePositionReward::Close>(&offer);
    return *root;
}

// Starts hidden. The quick-race setter and the season screen both receive this same overlay.
SceneObject& LoadingOverlay(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& root = Group(scene, canvas, "Loading", {});
    root.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    // Takes the pointer over the full screen, so the menu behind cannot be clicked while the
    // overlay is shown.
    StretchedPanel(scene, root, "Backdrop", {0.02f, 0.03f, 0.07f, 0.92f}).raycastTarget = true;
    Panel(scene, root, "Spinner", At(CENTRE, {0, -40}, {96, 96}), Palette::ACCENT, "circle")
        .Object()
        .AddComponent<game::RotateLoading>();
    Label(scene, root, "Text", Id::LOADING, At(CENTRE, {0, 60}, {600, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true);
    root.SetActive(false);
    return root;
}

}  // namespace

void BuildMenuScreen(engine::Scene& scene) {
    scene.CreateObject("SceneOrder").AddComponent<game::CheckSceneOrder>();

    SceneObject& canvas = Canvas(scene, "MenuCanvas", 0);
    StretchedPanel(scene, canvas, "Background", Palette::BACKGROUND);
    // A lighter band behind the title, edged below with the accent colour, across the whole width.
    const std::tuple<const char*, float, float, engine::Color> bands[] = {
        {"Band", -150.0f, 150.0f, {0.11f, 0.17f, 0.34f, 1.0f}},
        {"BandEdge", -72.0f, 6.0f, Palette::ACCENT},
    };
    // The bands are made with width 0 and then anchored to both sides at mid-height, so they span
    // any window while y stays measured from the centre. Band covers -225 to -75 and BandEdge -75
    // to -69, so they meet without a gap; moving or resizing one means adjusting the other.
    for (const auto& [name, y, height, color] : bands) {
        auto* rect = Panel(scene, canvas, name, At(CENTRE, {0, y}, {0, height}), color)
                         .Object()
                         .GetComponent<engine::UiRect>();
        rect->anchorMin = {0, 0.5f};
        rect->anchorMax = {1, 0.5f};
    }

    Label(scene, canvas, "Title", Id::TITLE, At(CENTRE, {0, -150}, {1000, 110}), LARGE_TEXT,
          TextAlignment::MiddleCenter, true);

    SceneObject& coinsPopUp = ShopPopUp(scene, canvas, "CoinsPopUp", "coin", Id::POPUP_COINS,
                                        Id::POPUP_COINS_PLAIN, COINS_POP_UP_HEIGHT);
    SceneObject& gemsPopUp = ShopPopUp(scene, canvas, "GemsPopUp", "gem", Id::POPUP_GEMS,
                                       Id::POPUP_GEMS_PLAIN, GEMS_POP_UP_HEIGHT);
    SceneObject& gasPopUp =
        ShopPopUp(scene, canvas, "GasPopUp", "gas", Id::POPUP_GAS, Id::POPUP_GAS_PLAIN, GAS_POP_UP_HEIGHT);
    // The coin offers bring two more panels of their own, kept here because they have to be raised
    // with the other overlays at the end.
    const FreeCoinsPopUps freeCoins = CoinsOffers(scene, canvas, coinsPopUp);
    GemsOffers(scene, gemsPopUp);
    GasOffers(scene, gasPopUp);
    TopBar(scene, canvas, {&coinsPopUp, &gemsPopUp, &gasPopUp});

    engine::Button& quick = TextButton(scene, canvas, "QuickRaceButton", Id::MENU_QUICK_RACE,
                                       At(CENTRE, {0, 40}, {520, 130}), Palette::ACCENT);
    quick.focusFirst = true;
    // The garage, the season, the time trial and the options side by side under the main button; each
    // opens below. One row: a wide phone has no height for a third row between the title and the banner.
    const std::pair<const char*, int> below[] = {{"GarageButton", Id::MENU_GARAGE},
                                                 {"SeasonButton", Id::MENU_SEASON},
                                                 {"TimeTrialButton", Id::TIME_TRIAL},
                                                 {"OptionsButton", Id::MENU_OPTIONS}};
    // Must match the number of entries in `below`: both the loop and the centring of the row
    // depend on it.
    constexpr int BELOW_COUNT = 4;
    engine::Button* belowButtons[BELOW_COUNT] = {};
    MenuViews menuViews;
    // Found by the names given when they were created above, so a rename there has to be repeated
    // here.
    for (const char* name : {"Background", "Band", "BandEdge", "Title"})
        menuViews.menuObjects.push_back(canvas.Find(name));
    menuViews.menuObjects.push_back(&quick.Object());
    for (int i = 0; i < BELOW_COUNT; ++i) {
        // Centres the row on the screen: for i from 0 to 3 the factor is -1.5, -0.5, 0.5 and 1.5,
        // giving x of -402, -134, 134 and 402.
        const float x = (static_cast<float>(i) - (BELOW_COUNT - 1) * 0.5f) * BELOW_ROW_PITCH;
        belowButtons[i] = &TextButton(scene, canvas, below[i].first, below[i].second,
                                      At(BOTTOM, {x, -BELOW_ROW_FOOT}, BELOW_BUTTON_SIZE), Palette::PANEL_LIGHT);
        menuViews.menuObjects.push_back(&belowButtons[i]->Object());
    }
    // These indexes follow the order of `below`, and index 0, the garage, is used directly further
    // on. Reordering that table without changing them would attach the wrong screens.
    engine::Button& seasonButton = *belowButtons[1];
    engine::Button& timeTrial = *belowButtons[2];
    engine::Button& optionsButton = *belowButtons[3];
    SceneObject& options = BuildOptionsScreen(scene, canvas);
    optionsButton.OnClick.Add(&optionsButton, [shown = &options] { shown->SetActive(true); });
    // Added early because the tutorial needs its address; its own fields are filled in at the end,
    // once the pop-up and the overlay exist.
    auto& setter = quick.Object().AddComponent<game::QuickRaceSetter>();
    const MenuTutorial tutorial =
        BuildMenuTutorial(scene, canvas, {&quick, belowButtons[0], &seasonButton, &setter});
    // Has to join the list before BuildGarage is given it, so that the tutorial is hidden along
    // with the menu. This is why the garage's part of the tutorial is built in a separate step,
    // after the garage.
    menuViews.menuObjects.push_back(tutorial.group);
    SceneObject& garage = BuildGarage(scene, canvas, belowButtons[0]->Object(), menuViews);
    BuildGarageTutorial(scene, *tutorial.manager, garage, *belowButtons[0]);

    // Upgrade and level notices, under the top bar.
    MessagePanel(scene, canvas, At(TOP, {0, TOP_BAR_HEIGHT + 16}, {760, 72}));
    SceneObject& rateMe = BuildRateMeScreen(scene, canvas);
    SceneObject& versionNotes = BuildVersionNotesScreen(scene, canvas);
    // The component is looked up on the canvas, so this must stay after BuildVersionNotesScreen.
    auto* news = canvas.GetComponent<game::OnEnableShowVersion>();
    news->deferred = true;
    tutorial.manager->versionNotes = news;
    // May be null, unlike the screens returned by reference; the ordering loop below skips a null
    // entry.
    SceneObject* devPanel = BuildDevPanel(scene, canvas);
    SceneObject& pole = PolePositionPopUp(scene, canvas);
    // Takes its button as an argument, as no click handler is bound to that button here.
    SceneObject& timeTrialPopUp = BuildTimeTrialPopUp(scene, canvas, timeTrial);
    SceneObject& loading = LoadingOverlay(scene, canvas);
    // The season covers the main panel; only the quick-race button needs hiding, as it would launch too.
    game::ReOpenSeason& season =
        BuildSeasonScreen(scene, canvas, {&quick.Object(), &pole, &loading, TOP_BAR_HEIGHT});
    // The season screen is left out of the ordering list below, so it stays beneath the tutorial
    // and the pop-ups. In that list later entries draw over earlier ones: the garage is lowest,
    // which lets the shop pop-ups open over it, and the loading overlay is on top.
    seasonButton.OnClick.Add<&game::ReOpenSeason::ShowSeason>(&season);
    // The tutorial covers the menu's buttons but not its pop-ups, which still open and close over it.
    tutorial.group->SetAsLastSibling();
    // Pop-ups and the overlay come last so they draw over the menu and take its clicks.
    for (SceneObject* overlay :
         {&garage, canvas.Find("Messages"), &coinsPopUp, &gemsPopUp, &gasPopUp, freeCoins.panel,
          freeCoins.result, &options, &rateMe, &versionNotes, devPanel, &pole, &timeTrialPopUp, &loading})
        if (overlay != nullptr) overlay->SetAsLastSibling();

    // Completes the setter created above. Its pole pop-up and loading overlay are the same objects
    // the season screen received.
    setter.button = &quick;
    setter.poleRewardPanel = &pole;
    setter.loading = &loading;

    // Holds the same three roots that the top bar opens. What the game classes call hard coins is
    // named gems in this menu.
    auto& popUps = canvas.AddComponent<game::PopUpManager>();
    popUps.coinsPanel = &coinsPopUp;
    popUps.hardCoinsPanel = &gemsPopUp;
    popUps.gasPanel = &gasPopUp;
}

}  // namespace content

#include "content/advert_screen.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/adman_buttons.h"
#include "game/ads/advert_screen.h"
#include "game/ads/consent_dialog_screen.h"
#include "game/ads/loading_ads.h"
#include "game/ads/native_alert_screen.h"
#include "game/localisation/sentence_id.h"
#include "game/ui/rotate_loading.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;

// Over everything the game draws, the consent screen included.
constexpr int ADVERT_CANVAS_ORDER = 1000;
constexpr engine::Color ADVERT_BACKDROP{0.01f, 0.01f, 0.03f, 0.97f};
// The advert's own look: a network's colours, not the game's.
constexpr engine::Color ADVERT_FACE{0.13f, 0.15f, 0.22f, 1.0f};
constexpr engine::Color BANNER_FACE{0.95f, 0.95f, 0.92f, 0.97f};
constexpr engine::Color BANNER_TEXT{0.15f, 0.17f, 0.22f, 1.0f};
// The "Loading Ad" row, in canvas units below the centre: clear of the native alert and of the banner.
constexpr float LOADING_ROW_Y = 250.0f;
// The developer's panel is solid: the menu showing through it makes its small print hard to read.
constexpr engine::Color DEV_PANEL{0.07f, 0.09f, 0.15f, 0.98f};

SceneObject& FullScreen(engine::Scene& scene, SceneObject& parent, const char* name) {
    SceneObject& root = Group(scene, parent, name, {});
    root.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    return root;
}

void Overlay(engine::Scene& scene, SceneObject& canvas, game::AdvertScreen& screen) {
    SceneObject& root = FullScreen(scene, canvas, "Advert");
    StretchedPanel(scene, root, "Backdrop", ADVERT_BACKDROP).raycastTarget = true;
    engine::Image& face = Panel(scene, root, "Face", At(CENTRE, {0, -10}, {900, 460}), ADVERT_FACE);
    Panel(scene, face.Object(), "Picture", At(CENTRE, {0, -70}, {150, 150}), Palette::TEXT, "video");
    Label(scene, face.Object(), "Title", Id::ADVERT_TITLE, At(CENTRE, {0, 60}, {800, 90}), LARGE_TEXT,
          TextAlignment::MiddleCenter, true);
    screen.placementText = &Value(scene, face.Object(), "Placement", At(CENTRE, {0, 140}, {800, 44}),
                                  SMALL_TEXT, TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);

    // The seconds left, in a round badge at the top left like a video player's.
    engine::Image& badge =
        Panel(scene, root, "Countdown", At(TOP_LEFT, {32, 28}, {84, 84}), Palette::PANEL, "circle");
    screen.countdownText = &Value(scene, badge.Object(), "Seconds", {}, MEDIUM_TEXT);
    screen.countdownText->Object().GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);

    screen.rewardHint =
        &Label(scene, root, "RewardHint", Id::ADVERT_WATCH_TO_END, At(BOTTOM, {0, -60}, {900, 50}),
               SMALL_TEXT + 4, TextAlignment::MiddleCenter, true, Palette::COIN)
             .Object();
    screen.skipButton = &TextButton(scene, root, "AdSkipButton", Id::ADVERT_SKIP,
                                    At(TOP_RIGHT, {-32, 28}, {220, 84}), Palette::PANEL_LIGHT);
    screen.closeButton = &TextButton(scene, root, "AdCloseButton", Id::CLOSE,
                                     At(TOP_RIGHT, {-32, 28}, {220, 84}), Palette::PANEL_LIGHT);
    screen.overlay = &root;
    root.SetActive(false);
}

void Banner(engine::Scene& scene, SceneObject& canvas, game::AdvertScreen& screen) {
    engine::Image& strip =
        Panel(scene, canvas, "Banner", At(BOTTOM, {0, 0}, {728, BANNER_HEIGHT}), BANNER_FACE);
    Label(scene, strip.Object(), "Text", Id::ADVERT_BANNER, {}, SMALL_TEXT, TextAlignment::MiddleCenter, true,
          BANNER_TEXT)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(12, 0, 12, 0);
    screen.banner = &strip.Object();
    strip.Object().SetActive(false);
}

void Alert(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& root = FullScreen(scene, canvas, "NativeAlert");
    StretchedPanel(scene, root, "Backdrop", Palette::DIM).raycastTarget = true;
    engine::Image& face = Panel(scene, root, "Panel", At(CENTRE, {0, 0}, {640, 320}), Palette::PANEL_LIGHT);
    face.raycastTarget = true;
    auto& alert = canvas.AddComponent<game::NativeAlertScreen>();
    alert.panel = &root;
    alert.title = &Value(scene, face.Object(), "Title", At(TOP, {0, 30}, {580, 60}), MEDIUM_TEXT);
    alert.message = &Value(scene, face.Object(), "Message", At(TOP, {0, 104}, {580, 80}), SMALL_TEXT,
                           TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    alert.button = &ValueButton(scene, face.Object(), "AlertOkButton", At(BOTTOM, {0, -28}, {260, 84}),
                                Palette::ACCENT, &alert.buttonText);
    root.SetActive(false);
}

// The package's consent dialog: the package's own plain look, white with dark text.
void ConsentDialog(engine::Scene& scene, SceneObject& canvas) {
    constexpr engine::Color FACE{0.97f, 0.97f, 0.98f, 1.0f};
    constexpr engine::Color INK{0.12f, 0.13f, 0.16f, 1.0f};
    constexpr engine::Color INK_DIM{0.33f, 0.35f, 0.40f, 1.0f};
    SceneObject& root = FullScreen(scene, canvas, "ConsentDialog");
    StretchedPanel(scene, root, "Backdrop", Palette::DIM).raycastTarget = true;
    engine::Image& face = Panel(scene, root, "Panel", At(CENTRE, {0, 0}, {1000, 640}), FACE);
    face.raycastTarget = true;
    SceneObject& panel = face.Object();
    auto& dialog = canvas.AddComponent<game::ConsentDialogScreen>();
    dialog.panel = &root;
    dialog.title = &Value(scene, panel, "Title", At(TOP, {0, 24}, {900, 60}), MEDIUM_TEXT,
                          TextAlignment::MiddleCenter, true, INK);
    dialog.textAbove = &Value(scene, panel, "TextAbove", At(TOP, {0, 96}, {900, 150}), SMALL_TEXT + 2,
                              TextAlignment::MiddleCenter, false, INK);
    SceneObject& row = Group(scene, panel, "ConsentDialogToggle", At(TOP, {0, 262}, {300, 80}));
    dialog.toggle = &row.AddComponent<engine::Toggle>();
    dialog.toggleText = &Value(scene, row, "Label", At(LEFT, {12, 0}, {150, 56}), MEDIUM_TEXT,
                               TextAlignment::MiddleLeft, true, INK);
    dialog.toggleDescription = &Value(scene, panel, "Description", At(TOP, {0, 346}, {900, 36}), SMALL_TEXT,
                                      TextAlignment::MiddleCenter, false, INK_DIM);
    dialog.textBelow = &Value(scene, panel, "TextBelow", At(TOP, {0, 384}, {900, 130}), SMALL_TEXT,
                              TextAlignment::MiddleCenter, false, INK_DIM);
    dialog.button = &ValueButton(scene, panel, "ConsentDialogButton", At(BOTTOM, {0, -26}, {320, 84}),
                                 Palette::ACCENT, &dialog.buttonText);
    dialog.buttonFace = dialog.button->Object().GetComponent<engine::Image>();
    root.SetActive(false);
}

// While a rewarded video is still loading: the screen dimmed and a spinner, so nothing else is pressed
// meanwhile. Under the native alert that says the same, which the player may dismiss first.
void LoadingAd(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& holder = FullScreen(scene, canvas, "AdLoading");
    // The widget's panel is its first child, there before the widget wakes up.
    SceneObject& panel = FullScreen(scene, holder, "Panel");
    StretchedPanel(scene, panel, "Backdrop", Palette::DIM).raycastTarget = true;
    // A card below where the alert stands, so the two read together rather than one through the other.
    engine::Image& card =
        Panel(scene, panel, "Card", At(CENTRE, {0, LOADING_ROW_Y}, {480, 96}), Palette::PANEL_LIGHT);
    Panel(scene, card.Object(), "Spinner", At(LEFT, {24, 0}, {64, 64}), Palette::ACCENT, "circle")
        .Object()
        .AddComponent<game::RotateLoading>();
    Label(scene, card.Object(), "Text", Id::ADS_LOADING_TITLE, At(LEFT, {112, 0}, {340, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleLeft, true);
    panel.SetActive(false);
    holder.AddComponent<game::LoadingAds>();
}

// A developer's button: its caption is for the developer, so it is not in the translation table.
engine::Button& DevButton(engine::Scene& scene, SceneObject& panel, const char* name, const char* caption,
                          float y) {
    engine::Text* text = nullptr;
    engine::Button& button = ValueButton(scene, panel, name, At(TOP, {0, y}, {380, 64}), Palette::PANEL_LIGHT,
                                         &text, SMALL_TEXT + 4);
    text->text = caption;
    return button;
}

// The advert test panel on the left, clear of the banner; the holder stays enabled to hear F9.
void AdmanButtonsPanel(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& holder = FullScreen(scene, canvas, "AdmanButtons");
    engine::Image& face =
        Panel(scene, holder, "AdmanButtonsPanel", At(LEFT, {24, -20}, {420, 600}), DEV_PANEL);
    face.raycastTarget = true;
    SceneObject& panel = face.Object();
    auto& buttons = holder.AddComponent<game::AdmanButtons>();
    buttons.panel = &panel;
    Value(scene, panel, "Title", At(TOP, {0, 16}, {380, 40}), SMALL_TEXT + 4).text = "ADVERT TEST (F9)";
    buttons.consentStatus = &Value(scene, panel, "ConsentStatus", At(TOP, {0, 60}, {380, 32}), SMALL_TEXT,
                                   TextAlignment::MiddleLeft, false, Palette::TEXT_DIM);
    Value(scene, panel, "RewardCaption", At(TOP, {0, 96}, {380, 32}), SMALL_TEXT, TextAlignment::MiddleLeft,
          false, Palette::TEXT_DIM)
        .text = "Rewarded videos watched:";
    buttons.reward = &Value(scene, panel, "Reward", At(TOP, {0, 96}, {380, 32}), SMALL_TEXT,
                            TextAlignment::MiddleRight, true, Palette::COIN);
    buttons.reward->text = "0";
    buttons.showBannerButton = &DevButton(scene, panel, "DevShowBannerButton", "Show banner", 144);
    buttons.hideBannerButton = &DevButton(scene, panel, "DevHideBannerButton", "Hide banner", 220);
    buttons.interstitialButton = &DevButton(scene, panel, "DevInterstitialButton", "Show interstitial", 296);
    buttons.rewardedButton = &DevButton(scene, panel, "DevRewardedButton", "Show rewarded video", 372);
    buttons.closeButton = &DevButton(scene, panel, "DevCloseButton", "Close", 504);
    panel.SetActive(false);
}

}  // namespace

void BuildAdvertScreen(engine::Scene& scene, bool developerPanel) {
    SceneObject& canvas = Canvas(scene, "AdvertCanvas", ADVERT_CANVAS_ORDER);
    auto& screen = canvas.AddComponent<game::AdvertScreen>();
    Banner(scene, canvas, screen);
    ConsentDialog(scene, canvas);
    if (developerPanel) AdmanButtonsPanel(scene, canvas);
    LoadingAd(scene, canvas);
    Alert(scene, canvas);
    // The advert goes over an alert as well: the phone shows it full screen.
    Overlay(scene, canvas, screen);
}

}  // namespace content

/*
 * Builds the tutorial's overlays for the menu and the garage: masks that dim everything but one
 * button, and cards with an explanation and a next button. BuildMenuTutorial also creates the
 * TutorialManager and hands it pointers to what it built; BuildGarageTutorial takes that same
 * manager and fills in its garage fields. Masks and cards all end up hidden, and button clicks
 * reach the manager through the handlers added here.
 */
#include "content/tutorial_screen.h"

#include <string>

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/car_selection.h"
#include "game/progression/gui_manager.h"
#include "game/ui/tutorial_manager.h"
#include "game/ui/tutorial_mask.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;

constexpr engine::Color MASK_DIM{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Vector2 HINT_SIZE{520, 64};

// The screen dimmed all round `live`, with an outline round it and `hint` above it; starts hidden.
SceneObject& Mask(engine::Scene& scene, SceneObject& parent, const std::string& name, engine::Button& live,
                  int hint) {
    SceneObject& root = Group(scene, parent, name, {});
    root.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    auto& mask = root.AddComponent<game::TutorialMask>();
    // A pointer to the button's own rectangle, not a copy, so the button has to live as long as
    // the mask.
    mask.hole = live.Object().GetComponent<engine::UiRect>();
    // Indexed together with `pieces` and `outline`, so slot 0 is the top and slot 3 the right in
    // both; PIECES must not exceed the four names.
    static constexpr const char* SIDES[] = {"Top", "Bottom", "Left", "Right"};
    // The outline after the whole dim, so no piece of it is dimmed.
    for (int i = 0; i < game::TutorialMask::PIECES; ++i) {
        engine::Image& dim = Panel(scene, root, std::string("Dim") + SIDES[i], {}, MASK_DIM);
        // The dim takes the pointer so that the controls beneath it do not; outline, hint and
        // arrow are set not to, which keeps them from blocking the live button.
        dim.raycastTarget = true;
        mask.pieces[static_cast<std::size_t>(i)] = &dim;
    }
    for (int i = 0; i < game::TutorialMask::PIECES; ++i) {
        engine::Image& bar = Panel(scene, root, std::string("Outline") + SIDES[i], {}, Palette::ACCENT);
        bar.raycastTarget = false;
        mask.outline[static_cast<std::size_t>(i)] = &bar;
    }
    // Only the size counts as a real value here: the position is zero, and the mask receives the
    // rectangle as `hint`. The arrow below starts with no size either.
    engine::Image& label = Panel(scene, root, "Hint", At(TOP_LEFT, {0, 0}, HINT_SIZE), Palette::ACCENT);
    label.raycastTarget = false;
    Label(scene, label.Object(), "Text", hint, {}, SMALL_TEXT + 4, TextAlignment::MiddleCenter, true)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(12, 4, 12, 4);
    mask.hint = label.Object().GetComponent<engine::UiRect>();
    engine::Image& arrow = Panel(scene, root, "HintArrow", At(TOP_LEFT, {0, 0}, {0, 0}), Palette::ACCENT,
                                 game::TutorialMask::ARROW_DOWN_SPRITE);
    arrow.raycastTarget = false;
    mask.arrow = &arrow;
    root.SetActive(false);
    return root;
}

// An explanation card with a next button; `body` receives the card.
SceneObject& Card(engine::Scene& scene, SceneObject& parent, const std::string& name, const Place& place,
                  SceneObject** body) {
    // Opaque, so the covered menu does not show through the words.
    engine::Image& card = Panel(scene, parent, name, place, {0.15f, 0.20f, 0.34f, 1.0f});
    // Takes the pointer, so a click on the card does not fall through to the menu behind it.
    card.raycastTarget = true;
    Panel(scene, card.Object(), "Edge", At(TOP, {0, 0}, {place.size.x, 8}), Palette::ACCENT).raycastTarget =
        false;
    *body = &card.Object();
    // The same object that `body` received. Unlike a mask, a card is returned active: the caller
    // hides it once its contents are in place.
    return card.Object();
}

// Adds no click handler; each caller connects the returned button to the manager method that
// closes its own card. Both cards use the same object name, so a search by name has to start from
// the right card.
engine::Button& NextButton(engine::Scene& scene, SceneObject& card) {
    engine::Button& next =
        TextButton(scene, card, "TutorialNextButton", Id::TUTORIAL_NEXT,
                   At(BOTTOM_RIGHT, {-24, -22}, {240, 76}), Palette::ACCENT, SMALL_TEXT + 6);
    next.focusFirst = true;
    return next;
}

}  // namespace

MenuTutorial BuildMenuTutorial(engine::Scene& scene, SceneObject& canvas,
                               const MenuTutorialButtons& buttons) {
    // The three buttons in `buttons` are dereferenced below and must be set, although the struct
    // defaults them to null.
    SceneObject& root = Group(scene, canvas, "Tutorial", {});
    root.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    SceneObject& maskQuickRace =
        Mask(scene, root, "MaskQuickRace", *buttons.quickRace, Id::TUTORIAL_TAP_RACE);
    SceneObject& maskGarage = Mask(scene, root, "MaskGarage", *buttons.garage, Id::TUTORIAL_TAP_GARAGE);
    SceneObject& maskSeason = Mask(scene, root, "MaskSeason", *buttons.season, Id::TUTORIAL_TAP_SEASON);

    SceneObject* body = nullptr;
    // Created after the masks, so it is a later sibling and lies over their dim.
    SceneObject& main = Card(scene, root, "MainPanel", At(CENTRE, {0, -40}, {900, 330}), &body);
    // All three texts share this place and none is hidden here, so they are meant to be shown one
    // at a time. The box ends 224 below the card's top, and the next button starts at 330 - 22 -
    // 76 = 232, which leaves 8 between them.
    const Place text = At(TOP, {0, 34}, {840, 190});
    SceneObject& welcome =
        Label(scene, *body, "WelcomeText", Id::TUTORIAL_WELCOME, text, SMALL_TEXT + 6).Object();
    SceneObject& gift = Label(scene, *body, "GiftText", Id::TUTORIAL_GIFT, text, SMALL_TEXT + 6).Object();
    SceneObject& giftBehind =
        Label(scene, *body, "GiftTextBehind", Id::TUTORIAL_GIFT_BEHIND, text, SMALL_TEXT + 6).Object();
    engine::Button& next = NextButton(scene, *body);

    for (SceneObject* mask : {&maskQuickRace, &maskGarage, &maskSeason})
        mask->GetComponent<game::TutorialMask>()->heldBy = &main;

    // The garage fields stay unset at this point: the two garage masks, the garage panel, the
    // price label and the car selection come from BuildGarageTutorial.
    auto& tutorial = scene.CreateObject("TutorialManager").AddComponent<game::TutorialManager>();
    tutorial.maskQuickRace = &maskQuickRace;
    tutorial.maskGarage = &maskGarage;
    tutorial.maskSeason = &maskSeason;
    tutorial.mainPanel = &main;
    tutorial.welcomeText = &welcome;
    tutorial.giftText = &gift;
    tutorial.giftTextBehind = &giftBehind;
    // Looked up once, while the screen is built, so the ids must already resolve by then.
    tutorial.basicCar = game::GuiManager::GetItemById(TUTORIAL_BASIC_CAR);
    tutorial.proCar = game::GuiManager::GetItemById(TUTORIAL_PRO_CAR);
    tutorial.quickRace = buttons.quickRaceSetter;
    // The handlers hold the manager's address, so it must outlive these buttons. `buttons.garage`
    // gets none here; the garage's opening is connected through `openButton` in
    // BuildGarageTutorial.
    next.OnClick.Add<&game::TutorialManager::CloseMainPanel>(&tutorial);
    buttons.quickRace->OnClick.Add<&game::TutorialManager::PlayQuickRace>(&tutorial);
    buttons.season->OnClick.Add<&game::TutorialManager::PlaySeason>(&tutorial);
    // Only the card is hidden; the group around it stays active, so a mask or card shows as soon
    // as it is activated itself.
    main.SetActive(false);
    return {&root, &tutorial};
}

void BuildGarageTutorial(engine::Scene& scene, game::TutorialManager& tutorial, SceneObject& garage,
                         engine::Button& openButton) {
    // Found by path and used without a check: renaming either object in the garage, or moving it,
    // breaks this lookup.
    auto* buy = garage.Find("Unlock/BuyHardCoinsButton")->GetComponent<engine::Button>();
    auto* back = garage.Find("BackButton")->GetComponent<engine::Button>();
    SceneObject& maskBuyCar = Mask(scene, garage, "MaskBuyCar", *buy, Id::TUTORIAL_TAP_BUY);
    SceneObject& maskBack = Mask(scene, garage, "MaskBack", *back, Id::TUTORIAL_TAP_BACK);

    SceneObject* body = nullptr;
    SceneObject& panel = Card(scene, garage, "GaragePanel", At(TOP_LEFT, {130, 228}, {660, 290}), &body);
    Label(scene, *body, "Text", Id::TUTORIAL_BUY, At(TOP, {0, 24}, {610, 100}), SMALL_TEXT + 4);
    // Sits between text and button: it ends at 122 + 64 = 186, and the next button starts at 290 -
    // 22 - 76 = 192.
    engine::Image& price = Panel(scene, *body, "Price", At(TOP, {0, 122}, {240, 64}), Palette::PANEL);
    Panel(scene, price.Object(), "Gem", At(LEFT, {14, 0}, {46, 46}), Palette::TEXT, "gem");
    // The manager gets the label itself; no amount is written here.
    tutorial.basicCarPrice = &Value(scene, price.Object(), "Amount", At(RIGHT, {-16, 0}, {150, 56}),
                                    MEDIUM_TEXT, TextAlignment::MiddleRight, true, Palette::HARD_COIN);
    NextButton(scene, *body).OnClick.Add<&game::TutorialManager::CloseGaragePanel>(&tutorial);
    panel.SetActive(false);
    // Ties only the buy mask to this card; the back mask is given no holder.
    maskBuyCar.GetComponent<game::TutorialMask>()->heldBy = &panel;

    tutorial.maskBuyCar = &maskBuyCar;
    tutorial.maskBack = &maskBack;
    tutorial.garagePanel = &panel;
    // Read from `garage` itself, not its children, so the caller must pass the very object that
    // carries the CarSelection.
    tutorial.carSelection = garage.GetComponent<game::CarSelection>();
    // Each call moves its object to the end, so the final order is buy mask, back mask, panel,
    // with the panel on top. A child added to the garage afterwards would land above all three.
    for (SceneObject* topmost : {&maskBuyCar, &maskBack, &panel}) topmost->SetAsLastSibling();
    // The garage's own opening is wired by now, so it has shown the selected car when the tutorial puts
    // the car to buy on show.
    openButton.OnClick.Add<&game::TutorialManager::OpenGarage>(&tutorial);
}

}  // namespace content

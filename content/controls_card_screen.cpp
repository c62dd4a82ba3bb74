/*
 * Lays the card out on its own canvas and hands its parts to a ControlsCard component, which holds
 * the pop-up root and the three device texts as separate objects. The texts share one place, so
 * they would overlap if shown together. The close button calls back into the same component.
 */
#include "content/controls_card_screen.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/ui/controls_card.h"

namespace content {

using namespace Screen;
namespace Id = game::SentenceId;

namespace {

// Over the race screen (10) and the power-boost offer (20), under the consent screen and the adverts.
constexpr int CARD_CANVAS_ORDER = 30;

}  // namespace

void BuildControlsCard(engine::Scene& scene) {
    engine::SceneObject& canvas = Canvas(scene, "ControlsCardCanvas", CARD_CANVAS_ORDER);
    engine::SceneObject* root = nullptr;
    engine::SceneObject& panel = PopUp(scene, canvas, "ControlsCard", {900, 440}, &root);
    // Added to the canvas rather than to the pop-up root, so switching the root off leaves the
    // component's own object active.
    auto& card = canvas.AddComponent<game::ControlsCard>();
    card.card = root;
    Label(scene, panel, "Title", Id::CONTROLS_CARD_TITLE, At(TOP, {0, 24}, {840, 60}), MEDIUM_TEXT,
          engine::TextAlignment::MiddleCenter, true, Palette::ACCENT);
    // The text runs from 100 to 310 in a panel 440 high; the close button's top is at 440 - 28 -
    // 88 = 324, which leaves 14 units between them.
    const Place text = At(TOP, {0, 100}, {840, 210});
    card.keyboardText =
        &Label(scene, panel, "KeyboardText", Id::CONTROLS_CARD_KEYBOARD, text, SMALL_TEXT + 2).Object();
    card.gamepadText =
        &Label(scene, panel, "GamepadText", Id::CONTROLS_CARD_GAMEPAD, text, SMALL_TEXT + 2).Object();
    card.touchText =
        &Label(scene, panel, "TouchText", Id::CONTROLS_CARD_TOUCH, text, SMALL_TEXT + 2).Object();
    engine::Button& close = TextButton(scene, panel, "ControlsCardCloseButton", Id::TUTORIAL_GOT_IT,
                                       At(BOTTOM, {0, -28}, {300, 88}), Palette::ACCENT);
    close.focusFirst = true;
    close.firstReturnPresses = true;
    close.cancel = true;  // Escape closes the card rather than pausing a race that has not started
    close.OnClick.Add<&game::ControlsCard::Close>(&card);
}

}  // namespace content

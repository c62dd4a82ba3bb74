/*
 * Builds the touch-control tutorial under a canvas the caller supplies and hands the pieces to a
 * NewControlTutorialManager added to that same canvas. The rigs come first, then the hint areas,
 * then the message panel, so later pieces lie over earlier ones. Pad labels and hint areas take
 * their positions from the shared zone table through one helper, which keeps them aligned with
 * each other. The tutorial rig, the areas and the panel start inactive, leaving the game rig as
 * the active layout.
 */
#include "content/control_tutorial_screen.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "game/ui/touch_zones.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
namespace Zones = game::TouchZones;
using engine::SceneObject;
using engine::TextAlignment;

// A lit-up area is a little larger than its pad, so the pad shows inside it.
constexpr float HINT_AREA_SIZE = Zones::PAD_SIZE + 26.0f;
constexpr engine::Color HINT_AREA_COLOR{Palette::ACCENT.r, Palette::ACCENT.g, Palette::ACCENT.b, 0.45f};
// The hint panel sits over the road ahead, clear of the pads and of the HUD's top row.
constexpr engine::Vector2 HINT_PANEL_OFFSET{0, 128};
// The height has to hold the rows placed in HintPanel: title 12 to 64, text 64 to 180, button 186
// to 254, which leaves 6 units between text and button.
constexpr engine::Vector2 HINT_PANEL_SIZE{900, 270};
constexpr engine::Color HINT_PANEL_FACE{Palette::PANEL.r, Palette::PANEL.g, Palette::PANEL.b, 0.94f};

// Keeps the pad's own anchor and puts the middle of the rectangle on the pad's centre, so
// rectangles of different sizes stay concentric.
Place OnPad(Zones::Zone zone, engine::Vector2 size) {
    return {Zones::PLACES[zone].anchor, CENTRE, Zones::PLACES[zone].centre, size};
}

// The tutorial layout names each pad under its arrow or bar.
void TutorialLayout(engine::Scene& scene, SceneObject& rig) {
    const struct {
        Zones::Zone zone;
        const char* name;
        int caption;
    } pads[] = {{Zones::STEER_LEFT, "LeftLabel", Id::TOUCH_LEFT},
                {Zones::BRAKE_LEFT, "LeftBrakeLabel", Id::TOUCH_BRAKE},
                {Zones::BRAKE_RIGHT, "RightBrakeLabel", Id::TOUCH_BRAKE},
                {Zones::STEER_RIGHT, "RightLabel", Id::TOUCH_RIGHT}};
    for (const auto& pad : pads) {
        Place place = OnPad(pad.zone, {Zones::PAD_SIZE, 30});
        // Positive y is downwards. The label's middle lands 0.32 of a pad below the centre: on a
        // 100-unit pad the 30-unit label spans 17 to 47, inside the lower edge at 50.
        place.position.y += Zones::PAD_SIZE * 0.32f;
        Label(scene, rig, pad.name, pad.caption, place, SMALL_TEXT - 6, TextAlignment::MiddleCenter, true);
    }
}

SceneObject& HintArea(engine::Scene& scene, SceneObject& canvas, const char* name, Zones::Zone zone) {
    engine::Image& area =
        Panel(scene, canvas, name, OnPad(zone, {HINT_AREA_SIZE, HINT_AREA_SIZE}), HINT_AREA_COLOR);
    area.raycastTarget = false;  // the pad under it takes the touch
    // Hangs from the area's top edge by its own bottom, 8 units above it, and as a child it is
    // hidden and shown with the area.
    Label(scene, area.Object(), "Touch", Id::TOUCH_HERE, {TOP, BOTTOM, {0, -8}, {260, 40}}, SMALL_TEXT,
          TextAlignment::MiddleCenter, true, Palette::ACCENT);
    area.Object().SetActive(false);
    return area.Object();
}

void HintPanel(engine::Scene& scene, SceneObject& canvas, game::NewControlTutorialManager& tutorial) {
    engine::Image& face = Panel(scene, canvas, "ControlHintPanel",
                                At(TOP, HINT_PANEL_OFFSET, HINT_PANEL_SIZE), HINT_PANEL_FACE);
    // Takes touches that land on the panel outside its button, so they don't reach the controls
    // beneath.
    face.raycastTarget = true;
    tutorial.msgFace = &face;
    tutorial.msgPanel = &face.Object();
    // Title and text get no sentence here, unlike the button, whose caption is fixed.
    tutorial.msgTitle = &Value(scene, face.Object(), "Title", At(TOP, {0, 12}, {820, 52}), MEDIUM_TEXT,
                               TextAlignment::MiddleCenter, true, Palette::ACCENT);
    tutorial.msgDesc = &Value(scene, face.Object(), "Text", At(TOP, {0, 64}, {860, 116}), SMALL_TEXT + 2,
                              TextAlignment::MiddleCenter, false, Palette::TEXT);
    engine::Button& next = TextButton(scene, face.Object(), "TutorialNextButton", Id::TUTORIAL_GOT_IT,
                                      At(BOTTOM, {0, -16}, {280, 68}), Palette::ACCENT);
    next.focusFirst = true;  // Return answers the hint as a tap does
    // Bound to this manager instance, so the component must exist before the panel is built.
    next.OnClick.Add<&game::NewControlTutorialManager::ClosePanel>(&tutorial);
    face.Object().SetActive(false);
}

}  // namespace

void BuildControlTutorial(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& gameRig = Group(scene, canvas, Zones::RIG_GAME, {});
    // Both rigs fill the canvas, so a pad position means the same spot inside a rig as it does for
    // the hint areas, which are parented to the canvas itself.
    gameRig.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    SceneObject& tutorialRig = Group(scene, canvas, Zones::RIG_TUTORIAL, {});
    tutorialRig.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    TutorialLayout(scene, tutorialRig);
    tutorialRig.SetActive(false);

    auto& tutorial = canvas.AddComponent<game::NewControlTutorialManager>();
    tutorial.rigTouchGame = &gameRig;
    tutorial.rigTouchTutorial = &tutorialRig;
    tutorial.lSteerArea = &HintArea(scene, canvas, "LSteerArea", Zones::STEER_LEFT);
    tutorial.lBrakeArea = &HintArea(scene, canvas, "LBrakeArea", Zones::BRAKE_LEFT);
    tutorial.rBrakeArea = &HintArea(scene, canvas, "RBrakeArea", Zones::BRAKE_RIGHT);
    tutorial.rSteerArea = &HintArea(scene, canvas, "RSteerArea", Zones::STEER_RIGHT);
    HintPanel(scene, canvas, tutorial);
}

}  // namespace content

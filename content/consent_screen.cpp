#include "content/consent_screen.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/ads/ads_consent_manager.h"
#include "game/ads/vondrel_consent_manager.h"
#include "game/localisation/sentence_id.h"
#include "game/services/analytics_button.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;

// Above every scene's own screens, below the adverts.
constexpr int CONSENT_CANVAS_ORDER = 900;
constexpr engine::Vector2 PANEL_SIZE{1120, 640};
// The two long sentences take most of the panel; the 30-unit text still reads on a phone held flat.
constexpr int CONSENT_TEXT_SIZE = 30;

// The title on its band, as the menu shows it, with a line saying the game is starting.
void Splash(engine::Scene& scene, SceneObject& canvas) {
    StretchedPanel(scene, canvas, "Background", Palette::BACKGROUND);
    auto* band = Panel(scene, canvas, "Band", At(CENTRE, {0, -40}, {0, 150}), {0.11f, 0.17f, 0.34f, 1.0f})
                     .Object()
                     .GetComponent<engine::UiRect>();
    band->anchorMin = {0, 0.5f};
    band->anchorMax = {1, 0.5f};
    Label(scene, canvas, "Title", Id::TITLE, At(CENTRE, {0, -40}, {1000, 110}), LARGE_TEXT,
          TextAlignment::MiddleCenter, true);
    Label(scene, canvas, "Starting", Id::CONSENT_PLEASE_WAIT, At(CENTRE, {0, 80}, {600, 50}), SMALL_TEXT,
          TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
}

// The answer: a dark plate with "Yes" / "No" on its left and the switch, which the front end draws at
// the right of a toggle without a picture of its own.
engine::Toggle& AnswerToggle(engine::Scene& scene, SceneObject& panel, engine::Text** label) {
    const Place place = At(CENTRE, {0, -40}, {320, 88});
    Panel(scene, panel, "AnswerPlate", place, Palette::PANEL);
    SceneObject& row = Group(scene, panel, "ConsentAgeToggle", place);
    auto& toggle = row.AddComponent<engine::Toggle>();
    *label = &Value(scene, row, "Label", At(LEFT, {28, 0}, {150, 60}), MEDIUM_TEXT, TextAlignment::MiddleLeft,
                    true, Palette::TEXT);
    return toggle;
}

}  // namespace

void BuildConsentScreen(engine::Scene& scene) {
    SceneObject& canvas = Canvas(scene, "ConsentCanvas", CONSENT_CANVAS_ORDER);
    Splash(scene, canvas);

    SceneObject& terms = Group(scene, canvas, "TermsAndConditions", {});
    terms.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    StretchedPanel(scene, terms, "Backdrop", Palette::DIM).raycastTarget = true;
    // Opaque: the title behind would show through the long texts otherwise.
    engine::Image& face =
        Panel(scene, terms, "Panel", At(CENTRE, {0, 0}, PANEL_SIZE),
              {Palette::PANEL_LIGHT.r, Palette::PANEL_LIGHT.g, Palette::PANEL_LIGHT.b, 1.0f});
    face.raycastTarget = true;
    SceneObject& panel = face.Object();
    // An accent strip along the top edge marks the screen as the game's own.
    Panel(scene, panel, "Accent", At(TOP, {0, 0}, {PANEL_SIZE.x, 8}), Palette::ACCENT);

    auto& manager = canvas.AddComponent<game::AdsConsentManager>();
    manager.termsAndCond = &terms;
    manager.consentText = &Value(scene, panel, "ConsentText", At(TOP, {0, 40}, {1020, 170}),
                                 CONSENT_TEXT_SIZE, TextAlignment::MiddleCenter, true);
    manager.toggleAccept = &AnswerToggle(scene, panel, &manager.toggleAcceptText);
    manager.descriptionText = &Value(scene, panel, "DescriptionText", At(CENTRE, {0, 90}, {1020, 120}),
                                     SMALL_TEXT, TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    manager.btnChangeLanguage =
        &ValueButton(scene, panel, "ConsentLanguageButton", At(BOTTOM_LEFT, {36, -30}, {300, 88}),
                     Palette::PANEL, &manager.btnChangeLanguageText);
    manager.btnDone = &ValueButton(scene, panel, "ConsentDoneButton", At(BOTTOM_RIGHT, {-36, -30}, {340, 88}),
                                   Palette::ACCENT, &manager.btnDoneText);
    manager.btnDone->focusFirst = true;  // with a keyboard or a gamepad, Return goes on
    // The same question in the package's own consent dialog, for a player who would rather answer there;
    // its Done settles start-up as this screen's does.
    auto& packageDialog = canvas.AddComponent<game::VondrelConsentManager>();
    engine::Button& offer =
        ValueButton(scene, panel, "ConsentPackageDialogButton", At(BOTTOM, {0, -30}, {300, 88}),
                    Palette::PANEL, &manager.btnConsentDialogText);
    offer.OnClick.Add<&game::VondrelConsentManager::ShowConsentDialog>(&packageDialog);
    // Whether players take the other way at all tells if it is worth keeping.
    auto& tracker = offer.Object().AddComponent<game::AnalyticsButton>();
    tracker.category = "Consent";
    tracker.action = "Package Dialog";
    terms.SetActive(false);
}

}  // namespace content

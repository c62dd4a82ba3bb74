#include "content/race_screen.h"

#include "content/control_tutorial_screen.h"
#include "content/controls_card_screen.h"
#include "content/race_hud_screen.h"
#include "content/screen_builder.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/race/in_game_buttons.h"
#include "game/race/qte_gui_buttons.h"
#include "game/ui/race_screen_buttons.h"
#include "game/ui/race_ui.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;

// Above the 3D view and the HUD, below the results pop-up.
constexpr int RACE_CANVAS_ORDER = 10;
// Where the HUD leaves room for the pause button: left of the times panel, level with its top.
constexpr engine::Vector2 PAUSE_BUTTON_OFFSET{-300, 20};
constexpr float PAUSE_BUTTON_SIZE = 72.0f;  // a thumb's width at 1280x720
constexpr engine::Vector2 POP_UP_SIZE{560, 380};
// The game's dark panel, nearly opaque: the moving race would show through the texts otherwise.
constexpr engine::Color POP_UP_FACE{Palette::PANEL.r, Palette::PANEL.g, Palette::PANEL.b, 0.96f};
constexpr engine::Vector2 POP_UP_BUTTON_SIZE{340, 84};
constexpr engine::Vector2 PAUSE_BAND_OFFSET{0, 24};
constexpr engine::Vector2 PAUSE_BAND_SIZE{780, 200};
// Resume, restart and menu side by side across the band.
constexpr engine::Vector2 PAUSE_BAND_BUTTON{230, 84};
constexpr float PAUSE_BUTTON_GAP = 250.0f;
// The brake prompt sits under the right thumb, over the touch pads; its outcome over the road, above the
// speed panel and the circuit's name on it (150 units clear of the banner's strip), so neither text runs
// through the other.
constexpr engine::Vector2 BRAKE_BUTTON_OFFSET{-40, -186};
constexpr engine::Vector2 BRAKE_BUTTON_SIZE{250, 150};
constexpr engine::Vector2 BRAKE_OUTCOME_OFFSET{0, -(BANNER_ROOM + 150.0f)};
constexpr engine::Vector2 BRAKE_OUTCOME_SIZE{640, 64};

engine::Button& PauseButton(engine::Scene& scene, SceneObject& canvas) {
    engine::Image& face = Panel(scene, canvas, "PauseButton",
                                At(TOP_RIGHT, PAUSE_BUTTON_OFFSET, {PAUSE_BUTTON_SIZE, PAUSE_BUTTON_SIZE}),
                                Palette::PANEL_LIGHT);
    face.raycastTarget = true;
    auto& button = face.Object().AddComponent<engine::Button>();
    ClickSound(button);
    Panel(scene, face.Object(), "Icon", At(CENTRE, {0, -2}, {44, 44}), Palette::TEXT, "pause");
    return button;
}

// A centred pop-up over a dimmed race, on the race screen's dark panel colour.
SceneObject& RacePopUp(engine::Scene& scene, SceneObject& canvas, const char* name, SceneObject** root) {
    SceneObject& panel = PopUp(scene, canvas, name, POP_UP_SIZE, root);
    panel.GetComponent<engine::Image>()->color = POP_UP_FACE;
    return panel;
}

engine::Button& PopUpButton(engine::Scene& scene, SceneObject& panel, const char* name, int sentence, float y,
                            engine::Color face) {
    return TextButton(scene, panel, name, sentence, At(CENTRE, {0, y}, POP_UP_BUTTON_SIZE), face);
}

// A band across the top of the screen: the chase camera keeps the player's car in the middle, and a
// centred panel hid it for as long as the race was paused.
SceneObject& PausePopUp(engine::Scene& scene, SceneObject& canvas, game::RaceUI* model,
                        game::InGameButtons& exits, game::RaceScreenButtons& buttons) {
    SceneObject* root = nullptr;
    SceneObject& panel = RacePopUp(scene, canvas, "PausePopUp", &root);
    panel.GetComponent<engine::UiRect>()->Place(TOP, TOP, PAUSE_BAND_OFFSET, PAUSE_BAND_SIZE);
    Label(scene, panel, "Title", Id::RACE_PAUSED, At(TOP, {0, 14}, {500, 60}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true);
    engine::Button& resume =
        TextButton(scene, panel, "ResumeButton", Id::RACE_RESUME,
                   At(BOTTOM, {-PAUSE_BUTTON_GAP, -24}, PAUSE_BAND_BUTTON), Palette::ACCENT);
    resume.cancel = true;  // Escape resumes, as it paused
    resume.focusFirst = true;
    if (model != nullptr) resume.OnClick.Add<&game::RaceUI::PauseResume>(model);
    TextButton(scene, panel, "RestartButton", Id::RACE_RESTART, At(BOTTOM, {0, -24}, PAUSE_BAND_BUTTON),
               Palette::PANEL_LIGHT)
        .OnClick.Add<&game::RaceScreenButtons::Retry>(&buttons);
    TextButton(scene, panel, "MenuButton", Id::RACE_MENU,
               At(BOTTOM, {PAUSE_BUTTON_GAP, -24}, PAUSE_BAND_BUTTON), Palette::PANEL_LIGHT)
        .OnClick.Add<&game::InGameButtons::BackMenu>(&exits);
    return *root;
}

SceneObject& FailPopUp(engine::Scene& scene, SceneObject& canvas, game::RaceScreenButtons& buttons,
                       game::InGameButtons& exits) {
    SceneObject* root = nullptr;
    SceneObject& panel = RacePopUp(scene, canvas, "FailPopUp", &root);
    buttons.failTitle = &Value(scene, panel, "Title", At(TOP, {0, 24}, {500, 64}), MEDIUM_TEXT,
                               TextAlignment::MiddleCenter, true, Palette::BAD);
    buttons.failText = &Value(scene, panel, "Text", At(TOP, {0, 92}, {500, 52}), SMALL_TEXT,
                              TextAlignment::MiddleCenter, false, Palette::TEXT_DIM);
    engine::Button& retry = PopUpButton(scene, panel, "RetryButton", Id::RACE_RETRY, 10, Palette::ACCENT);
    retry.focusFirst = true;
    retry.OnClick.Add<&game::RaceScreenButtons::Retry>(&buttons);
    engine::Button& menu = PopUpButton(scene, panel, "MenuButton", Id::RACE_MENU, 110, Palette::PANEL_LIGHT);
    menu.cancel = true;  // out of the race, Escape goes back to the menu
    menu.OnClick.Add<&game::InGameButtons::BackMenu>(&exits);
    return *root;
}

// The brake zones' prompt: a big red button, live only while a window is open, with a bar that drains
// as the window closes; and the outcome of the last window.
void BrakePrompt(engine::Scene& scene, SceneObject& canvas) {
    auto& prompt = canvas.AddComponent<game::QtEGuiButtons>();
    engine::Image& face = Panel(scene, canvas, "BrakeButton",
                                At(BOTTOM_RIGHT, BRAKE_BUTTON_OFFSET, BRAKE_BUTTON_SIZE), Palette::BAD);
    face.raycastTarget = true;
    auto& button = face.Object().AddComponent<engine::Button>();
    ClickSound(button);
    Label(scene, face.Object(), "Caption", Id::QTE_BRAKE, At(TOP, {0, 18}, {230, 70}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true);
    Panel(scene, face.Object(), "TimerTrack", At(BOTTOM, {0, -24}, {200, 22}), Palette::DIM);
    engine::Image& timer =
        Panel(scene, face.Object(), "Timer", At(BOTTOM, {0, -24}, {200, 22}), Palette::TEXT);
    timer.raycastTarget = false;
    prompt.brakeBtn = &button;
    prompt.brakePrompt = &face.Object();
    prompt.brakeTimer = &timer;
    prompt.goodOutcome = &Label(scene, canvas, "BrakeGood", Id::QTE_GOOD_BRAKE,
                                At(BOTTOM, BRAKE_OUTCOME_OFFSET, BRAKE_OUTCOME_SIZE), MEDIUM_TEXT,
                                TextAlignment::MiddleCenter, true, Palette::GOOD)
                              .Object();
    prompt.missedOutcome = &Label(scene, canvas, "BrakeMissed", Id::QTE_MISSED_BRAKE,
                                  At(BOTTOM, BRAKE_OUTCOME_OFFSET, BRAKE_OUTCOME_SIZE), MEDIUM_TEXT,
                                  TextAlignment::MiddleCenter, true, Palette::BAD)
                                .Object();
    face.Object().SetActive(false);
    prompt.goodOutcome->SetActive(false);
    prompt.missedOutcome->SetActive(false);
}

}  // namespace

void BuildRaceScreen(engine::Scene& scene) {
    game::RaceUI* model = scene.FindComponent<game::RaceUI>(true);
    if (model == nullptr) engine::Log::Error("Race screen: the scene has no RaceUI; pausing is off");

    BuildRaceHud(scene);
    SceneObject& canvas = Canvas(scene, "RaceCanvas", RACE_CANVAS_ORDER);
    auto& exits = canvas.AddComponent<game::InGameButtons>();
    auto& buttons = canvas.AddComponent<game::RaceScreenButtons>();
    // Under everything else on the canvas: the pause pop-up covers a hint (and takes the clicks) while the
    // race is paused.
    BuildControlTutorial(scene, canvas);

    engine::Button& pause = PauseButton(scene, canvas);
    if (model != nullptr) pause.OnClick.Add<&game::RaceUI::PauseResume>(model);
    buttons.pauseButton = &pause.Object();
    buttons.pauseButton->SetActive(false);  // until the race panel is up
    buttons.pausePanel = &PausePopUp(scene, canvas, model, exits, buttons);
    buttons.failPanel = &FailPopUp(scene, canvas, buttons, exits);
    BrakePrompt(scene, canvas);
    BuildControlsCard(scene);
}

}  // namespace content

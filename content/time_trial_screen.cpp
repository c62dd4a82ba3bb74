#include "content/time_trial_screen.h"

#include <nlohmann/json.hpp>
#include <string>

#include "content/screen_builder.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/ui/time_trial_hud.h"
#include "game/ui/time_trial_setter.h"

namespace content {

namespace {

using namespace Screen;
namespace Id = game::SentenceId;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;

// Lined up with the race's times panel above it (its width, the HUD's margin).
constexpr float MARGIN = 20.0f;
constexpr float PANEL_TOP = MARGIN + 148.0f + 10.0f;
constexpr Vector2 PANEL_SIZE{270, 120};
constexpr float ROW_STEP = 34.0f;

engine::Text& Row(engine::Scene& scene, SceneObject& panel, const char* name, int caption, int row, int size,
                  engine::Color color) {
    const float y = 8.0f + ROW_STEP * static_cast<float>(row);
    // The captions are kept to a word or two that fit beside the time on one line in either language
    // ("PARCIAL", "FANTASMA"): a caption broken over two lines reads as two rows at a racing glance.
    Label(scene, panel, std::string(name) + "Label", caption, At(TOP_LEFT, {16, y}, {120, 30}), 18,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    return Value(scene, panel, std::string(name) + "Text", At(TOP_RIGHT, {-16, y}, {130, 30}), size,
                 TextAlignment::MiddleRight, true, color);
}

void ChoiceCaption(engine::Scene& scene, engine::Button& choice, int caption) {
    Label(scene, choice.Object(), "Label", caption, At(LEFT, {24, 0}, {130, 40}), SMALL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
}

}  // namespace

void BuildTimeTrialPanel(engine::Scene& scene, SceneObject& canvas) {
    // On the canvas, not in the racing HUD: the last lap against the ghost stays up after the finish.
    engine::Image& panel = Panel(scene, canvas, "TimeTrialPanel",
                                 At(TOP_RIGHT, {-MARGIN, PANEL_TOP}, PANEL_SIZE), Palette::PANEL);
    SceneObject& box = panel.Object();
    auto& setter = box.AddComponent<game::TimeTrialHud>();
    setter.panel = &box;
    setter.ahead = Palette::GOOD;
    setter.behind = Palette::BAD;
    setter.even = Palette::TEXT;
    setter.ghostSplitText = &Row(scene, box, "GhostSplit", Id::TIME_TRIAL_GHOST, 0, 30, Palette::TEXT);
    setter.lastLapText = &Row(scene, box, "LastLap", Id::TIME_TRIAL_LAST_LAP, 1, 26, Palette::TEXT);
    setter.ghostLapText = &Row(scene, box, "GhostLap", Id::TIME_TRIAL_GHOST_LAP, 2, 26, Palette::COIN);
    engine::Button& menu = TextButton(scene, canvas, "TimeTrialMenuButton", Id::RACE_MENU,
                                      At(BOTTOM, {0, -140}, {320, 96}), Palette::ACCENT);
    menu.focusFirst = true;
    menu.OnClick.Add<&game::TimeTrialHud::BackToMenu>(&setter);
    setter.finish = &menu.Object();
}

SceneObject& BuildTimeTrialPopUp(engine::Scene& scene, SceneObject& canvas, engine::Button& opener) {
    SceneObject* root = nullptr;
    SceneObject& panel = PopUp(scene, canvas, "TimeTrialPopUp", {760, 520}, &root);
    // On the menu's button, which is up whenever the menu is: its start ends a trial left by any way.
    auto& setter = opener.Object().AddComponent<game::TimeTrialSetter>();
    setter.popUp = root;
    for (const auto& [file, description] : engine::Resources::LoadJsonFolder("Tracks"))
        setter.tracks.push_back(file);
    Label(scene, panel, "Title", Id::TIME_TRIAL, At(TOP, {0, 24}, {700, 70}), MEDIUM_TEXT,
          TextAlignment::MiddleCenter, true);
    // Each choice is one big button that steps to the next entry: easy by thumb, keyboard and pad alike.
    // Its caption on the left says what it chooses, the choice itself reading in the middle.
    engine::Button& track = ValueButton(scene, panel, "TimeTrialTrackButton", At(TOP, {0, 120}, {560, 90}),
                                        Palette::PANEL_LIGHT, &setter.trackText);
    ChoiceCaption(scene, track, Id::TIME_TRIAL_TRACK);
    track.OnClick.Add<&game::TimeTrialSetter::NextTrack>(&setter);
    engine::Button& car = ValueButton(scene, panel, "TimeTrialCarButton", At(TOP, {0, 230}, {560, 90}),
                                      Palette::PANEL_LIGHT, &setter.carText);
    ChoiceCaption(scene, car, Id::TIME_TRIAL_CAR);
    car.OnClick.Add<&game::TimeTrialSetter::NextCar>(&setter);
    engine::Button& start = TextButton(scene, panel, "TimeTrialStartButton", Id::SEASON_PLAY,
                                       At(BOTTOM_RIGHT, {-40, -30}, {300, 96}), Palette::ACCENT);
    start.OnClick.Add<&game::TimeTrialSetter::Launch>(&setter);
    start.focusFirst = true;
    CloseOnClick(TextButton(scene, panel, "TimeTrialCloseButton", Id::CLOSE,
                            At(BOTTOM_LEFT, {40, -30}, {300, 96}), Palette::PANEL_LIGHT),
                 *root);
    opener.OnClick.Add<&game::TimeTrialSetter::Open>(&setter);
    return *root;
}

}  // namespace content

#include "content/race_hud_screen.h"

#include <string>

#include "content/screen_builder.h"
#include "content/time_trial_screen.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/race/time_trial.h"
#include "game/ui/race_hud_setter.h"
#include "game/ui/touch_zones.h"
#include "game/ui/ui_aux.h"
#include "game/vehicle/control_selection.h"
#include "game/vehicle/input_info.h"

namespace content {
namespace {

using namespace Screen;
namespace Id = game::SentenceId;
namespace Zones = game::TouchZones;
using engine::Color;
using engine::SceneObject;
using engine::TextAlignment;
using engine::Vector2;
using Hud = game::RaceHudSetter;

// Under the race screen's canvas: its pop-ups, the brake prompt and the tutorial's hints cover the HUD.
constexpr int HUD_CANVAS_ORDER = 9;
constexpr float MARGIN = 20.0f;
constexpr int LABEL_TEXT = 18;  // the small captions over the figures
constexpr Color SOFT_PANEL{0.07f, 0.09f, 0.15f, 0.6f};
constexpr Color WARNING_PANEL{0.55f, 0.08f, 0.08f, 0.85f};
constexpr Color BUTTON_FACE{0.20f, 0.25f, 0.38f, 1.0f};
constexpr Color PLAYER_ROW{1.0f, 0.55f, 0.12f, 0.22f};

constexpr Vector2 POSITION_PANEL_SIZE{250, 112};
constexpr float STANDINGS_ROW_HEIGHT = 26.0f, STANDINGS_PADDING = 6.0f;
constexpr float TIMES_PANEL_WIDTH = 270.0f, TIME_ROW_STEP = 32.0f;
constexpr float TIMES_PANEL_HEIGHT = 148.0f, TIMES_PANEL_SHORT_HEIGHT = 44.0f;
// The view switch sits left of the race screen's pause button, level with it.
constexpr Vector2 VIEW_BUTTON_OFFSET{-380, 24};
constexpr float VIEW_BUTTON_SIZE = 64.0f;
constexpr float MODE_PANEL_WIDTH = 330.0f;
// Where the mode's column drops to on a narrow screen: under the top row of boxes and buttons.
constexpr float MODE_COLUMN_LOW_TOP = MARGIN + 120.0f;
// Above the advert banner's strip, so the banner never covers the speed.
constexpr Vector2 SPEED_PANEL_SIZE{240, 96};
constexpr float SPEED_PANEL_BOTTOM = BANNER_ROOM;
constexpr Vector2 CIRCUIT_NAME_SIZE{360, 34};
constexpr float CIRCUIT_NAME_BOTTOM = SPEED_PANEL_BOTTOM + SPEED_PANEL_SIZE.y + 6.0f;
// The countdown and the wrong-way sign sit over the road ahead, a little above the middle.
constexpr float COUNTDOWN_HEIGHT = 0.27f, WRONG_WAY_HEIGHT = 0.3f;  // of the screen, from the top
constexpr int COUNTDOWN_TEXT = 150, WRONG_WAY_TEXT = 48, MESSAGE_TEXT = 34, GATE_TEXT = 56;

Place AtPoint(Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    return {anchor, pivot, position, size};
}

// Top-left: position and lap, and the running order under them.
void PositionBox(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    engine::Image& panel =
        Panel(scene, hud, "PositionPanel", At(TOP_LEFT, {MARGIN, MARGIN}, POSITION_PANEL_SIZE), Palette::PANEL);
    SceneObject& box = panel.Object();
    Label(scene, box, "PositionLabel", Id::RACE_POSITION, At(TOP_LEFT, {18, 8}, {126, 26}), LABEL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    setter.positionText = &Value(scene, box, "PositionText", At(TOP_LEFT, {16, 34}, {130, 68}), 58,
                                 TextAlignment::MiddleLeft);
    Label(scene, box, "LapLabel", Id::RACE_LAP, At(TOP_LEFT, {150, 8}, {92, 26}), LABEL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    setter.lapText =
        &Value(scene, box, "LapText", At(TOP_LEFT, {150, 42}, {94, 48}), 36, TextAlignment::MiddleLeft);
    setter.boxes[Hud::POSITION_BOX] = &box;
}

// Over the speed, where the road ahead leaves room in every mode: the name of the stage (or race) being run.
void CircuitName(engine::Scene& scene, SceneObject& hud) {
    engine::Text& name = Value(scene, hud, "CircuitName", At(BOTTOM, {0, -CIRCUIT_NAME_BOTTOM}, CIRCUIT_NAME_SIZE),
                               LABEL_TEXT + 4, TextAlignment::MiddleCenter, true, Palette::TEXT);
    name.Object().AddComponent<game::UIAux>();
}

void Standings(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    const float top = MARGIN + POSITION_PANEL_SIZE.y + 12.0f;
    engine::Image& panel = Panel(scene, hud, "StandingsPanel",
                                 At(TOP_LEFT, {MARGIN, top}, {POSITION_PANEL_SIZE.x, 0}), SOFT_PANEL);
    setter.standingsPanel = panel.Object().GetComponent<engine::UiRect>();
    setter.standingsRowHeight = STANDINGS_ROW_HEIGHT;
    setter.standingsPadding = STANDINGS_PADDING;
    for (int i = 0; i < Hud::MAX_STANDINGS_ROWS; ++i) {
        const float y = STANDINGS_PADDING + STANDINGS_ROW_HEIGHT * static_cast<float>(i);
        SceneObject& row = Group(scene, panel.Object(), "StandingsRow" + std::to_string(i + 1),
                                 At(TOP_LEFT, {0, y}, {POSITION_PANEL_SIZE.x, STANDINGS_ROW_HEIGHT}));
        Hud::StandingsRow& widgets = setter.standings[static_cast<std::size_t>(i)];
        widgets.row = &row;
        widgets.highlight =
            &Panel(scene, row, "Highlight", At(CENTRE, {0, 0}, {POSITION_PANEL_SIZE.x - 8, STANDINGS_ROW_HEIGHT}),
                   PLAYER_ROW);
        widgets.place = &Value(scene, row, "Place", At(LEFT, {0, 0}, {30, STANDINGS_ROW_HEIGHT}), LABEL_TEXT,
                               TextAlignment::MiddleRight, true, Palette::TEXT_DIM);
        // A long name may run under a short score ("212", "OUT"): rather that than a name shrunk unreadable.
        widgets.name = &Value(scene, row, "Name", At(LEFT, {42, 0}, {184, STANDINGS_ROW_HEIGHT}), LABEL_TEXT,
                              TextAlignment::MiddleLeft);
        widgets.score = &Value(scene, row, "Score", At(RIGHT, {-10, 0}, {52, STANDINGS_ROW_HEIGHT}), LABEL_TEXT,
                               TextAlignment::MiddleRight, true, Palette::COIN);
        row.SetActive(false);
    }
    setter.boxes[Hud::STANDINGS_BOX] = &panel.Object();
}

// One line of the times panel: its caption on the left, the time on the right.
engine::Text& TimeRow(engine::Scene& scene, SceneObject& parent, const char* name, int caption, int row,
                      Color color) {
    const float y = 8.0f + TIME_ROW_STEP * static_cast<float>(row);
    Label(scene, parent, std::string(name) + "Label", caption, At(TOP_LEFT, {16, y}, {112, 28}), LABEL_TEXT,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    return Value(scene, parent, std::string(name) + "Text", At(TOP_RIGHT, {-16, y}, {130, 28}), 26,
                 TextAlignment::MiddleRight, true, color);
}

// Top-right: the race's time, this lap, the best lap of this race and the one stored for the track.
void TimesBox(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    engine::Image& panel =
        Panel(scene, hud, "TimesPanel", At(TOP_RIGHT, {-MARGIN, MARGIN}, {TIMES_PANEL_WIDTH, TIMES_PANEL_HEIGHT}),
              Palette::PANEL);
    SceneObject& box = panel.Object();
    setter.timesPanel = box.GetComponent<engine::UiRect>();
    setter.timesPanelHeight = TIMES_PANEL_HEIGHT;
    setter.timesPanelShortHeight = TIMES_PANEL_SHORT_HEIGHT;
    setter.totalTimeText = &TimeRow(scene, box, "TotalTime", Id::RACE_TIME, 0, Palette::TEXT);
    SceneObject& lapRows = Group(scene, box, "LapTimes", At(TOP_LEFT, {0, 0}, {TIMES_PANEL_WIDTH, TIMES_PANEL_HEIGHT}));
    setter.lapTimeRows = &lapRows;
    setter.lapTimeText = &TimeRow(scene, lapRows, "LapTime", Id::RACE_LAP, 1, Palette::TEXT);
    setter.bestLapText = &TimeRow(scene, lapRows, "BestLap", Id::RACE_BEST_LAP, 2, Palette::COIN);
    setter.trackBestText = &TimeRow(scene, lapRows, "TrackBest", Id::RACE_TRACK_BEST, 3, Palette::COIN);
    setter.boxes[Hud::TIMES_BOX] = &box;
}

engine::Button& ViewButton(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    engine::Image& face = Panel(scene, hud, "ViewButton",
                                At(TOP_RIGHT, VIEW_BUTTON_OFFSET, {VIEW_BUTTON_SIZE, VIEW_BUTTON_SIZE}), BUTTON_FACE);
    face.raycastTarget = true;
    auto& button = face.Object().AddComponent<engine::Button>();
    ClickSound(button);
    button.OnClick.Add<&Hud::SwitchView>(&setter);
    Panel(scene, face.Object(), "Icon", At(CENTRE, {0, 0}, {40, 40}), Palette::TEXT, "camera");
    setter.topRightButtons = face.Object().GetComponent<engine::UiRect>();
    return button;
}

// Top-centre, stacked by the setter: the mode's read-out (time to the next elimination, time left, laps
// left, trap total) with the racer in danger under it, the last-place warning, the latest gate's gain
// and the race message.
void ModeColumn(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    SceneObject& column = Group(scene, hud, "ModeColumn", At(TOP, {0, MARGIN}, {MODE_PANEL_WIDTH, 0}));
    setter.modeColumn = column.GetComponent<engine::UiRect>();
    setter.modeColumnTop = MARGIN;
    setter.modeColumnLowTop = MODE_COLUMN_LOW_TOP;

    engine::Image& mode = Panel(scene, column, "ModePanel", At(TOP, {0, 0}, {MODE_PANEL_WIDTH, 96}), Palette::PANEL);
    setter.modePanel = &mode.Object();
    setter.modeFace = &mode;
    setter.modeLabel = &Value(scene, mode.Object(), "ModeLabel", At(TOP, {0, 6}, {MODE_PANEL_WIDTH - 20, 26}),
                              LABEL_TEXT, TextAlignment::MiddleCenter, true, Palette::TEXT_DIM);
    setter.modeValue =
        &Value(scene, mode.Object(), "ModeValue", At(TOP, {0, 30}, {MODE_PANEL_WIDTH - 20, 60}), 54);
    setter.boxes[Hud::MODE_BOX] = &column;

    engine::Image& danger =
        Panel(scene, column, "DangerPanel", At(TOP, {0, 0}, {MODE_PANEL_WIDTH, 32}), SOFT_PANEL);
    const float half = MODE_PANEL_WIDTH * 0.5f - 16.0f;
    Label(scene, danger.Object(), "DangerLabel", Id::RACE_IN_DANGER, At(LEFT, {8, 0}, {half, 32}), 20,
          TextAlignment::MiddleRight, true, Palette::TEXT_DIM);
    setter.dangerText = &Value(scene, danger.Object(), "DangerText", At(RIGHT, {-8, 0}, {half, 32}), 20,
                               TextAlignment::MiddleLeft, true, Palette::BAD);
    setter.danger = &danger.Object();

    engine::Image& lastPlace =
        Panel(scene, column, "LastPlacePanel", At(TOP, {0, 0}, {540, 42}), Palette::BAD);
    Label(scene, lastPlace.Object(), "LastPlaceText", Id::RACE_LAST_PLACE_WARNING, {}, 26)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(12, 0, 12, 0);
    setter.lastPlace = &lastPlace.Object();
    setter.lastPlaceFace = &lastPlace;

    setter.gateText = &Value(scene, column, "GateText", At(TOP, {0, 0}, {640, 88}), GATE_TEXT,
                             TextAlignment::MiddleCenter, true, Palette::GOOD);
    setter.raceMessageText = &Value(scene, column, "RaceMessageText", At(TOP, {0, 0}, {900, 56}), MESSAGE_TEXT);
    for (SceneObject* box : {setter.modePanel, setter.danger, setter.lastPlace}) box->SetActive(false);
}

// Bottom-centre: the speed, with the penalty sign over it.
void SpeedBox(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    engine::Image& panel =
        Panel(scene, hud, "SpeedPanel", At(BOTTOM, {0, -SPEED_PANEL_BOTTOM}, SPEED_PANEL_SIZE), Palette::PANEL);
    setter.speedText = &Value(scene, panel.Object(), "SpeedText", At(CENTRE, {-42, 2}, {150, 80}), 64,
                              TextAlignment::MiddleRight);
    Label(scene, panel.Object(), "Unit", Id::RACE_KMH, At(CENTRE, {76, 12}, {72, 36}), 22,
          TextAlignment::MiddleLeft, true, Palette::TEXT_DIM);
    setter.boxes[Hud::SPEED_BOX] = &panel.Object();

    engine::Image& penalty = Panel(scene, hud, "PenaltyPanel",
                                   At(BOTTOM, {0, -SPEED_PANEL_BOTTOM - SPEED_PANEL_SIZE.y - 8}, {240, 40}),
                                   Palette::BAD);
    Label(scene, penalty.Object(), "PenaltyText", Id::RACE_PENALTY, {}, 24)
        .Object()
        .GetComponent<engine::UiRect>()
        ->Stretch(8, 0, 8, 0);
    setter.penalty = &penalty.Object();
    penalty.Object().SetActive(false);
}

void CentreSigns(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    setter.countdownText = &Value(scene, hud, "CountdownText",
                                  AtPoint({0.5f, COUNTDOWN_HEIGHT}, CENTRE, {0, 0}, {600, 180}), COUNTDOWN_TEXT);
    setter.boxes[Hud::COUNTDOWN_BOX] = &setter.countdownText->Object();
    engine::Text& wrongWay =
        Label(scene, hud, "WrongWayText", Id::RACE_WRONG_WAY,
              AtPoint({0.5f, WRONG_WAY_HEIGHT}, CENTRE, {0, 0}, {700, 70}), WRONG_WAY_TEXT,
              TextAlignment::MiddleCenter, true, Palette::BAD);
    setter.wrongWay = &wrongWay.Object();
    wrongWay.Object().SetActive(false);
}

// A pad under each thumb in the bottom corners, as on a phone: an arrow in each corner steers to its
// side and the bar beside it brakes, for as long as the thumb holds it.
void TouchPads(engine::Scene& scene, SceneObject& panel, Hud& setter) {
    SceneObject& pads = Group(scene, panel, "TouchPads", {});
    pads.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    setter.touchPads = &pads;
    const struct {
        Zones::Zone zone;
        const char* name;
        const char* mark;  // the icon's sprite, or none for the brake's bar
    } zones[] = {{Zones::STEER_LEFT, "SteerLeftPad", "back"},
                 {Zones::BRAKE_LEFT, "BrakeLeftPad", nullptr},
                 {Zones::BRAKE_RIGHT, "BrakeRightPad", nullptr},
                 {Zones::STEER_RIGHT, "SteerRightPad", "play"}};
    for (const auto& zone : zones) {
        const Zones::ZonePlace& place = Zones::PLACES[zone.zone];
        engine::Image& face = Panel(scene, pads, zone.name,
                                    AtPoint(place.anchor, CENTRE, place.centre, {Zones::PAD_SIZE, Zones::PAD_SIZE}),
                                    Palette::PANEL, "circle");
        face.raycastTarget = true;
        auto& button = face.Object().AddComponent<engine::Button>();
        if (zone.mark != nullptr)
            Panel(scene, face.Object(), "Mark", At(CENTRE, {0, 0}, {84, 84}), Palette::TEXT, zone.mark);
        else
            Panel(scene, face.Object(), "Mark", At(CENTRE, {0, 0}, {52, 18}), Palette::TEXT);
        setter.pads[zone.zone] = {&button, &face};
    }
    pads.SetActive(false);
}

// A panel of the whole screen for each control scheme; the chosen one shows. The pads of the touch
// scheme steer with a finger or the mouse; the joystick scheme steers with the stick (or the keys) and puts
// nothing over the road; tilt shows its sensitivity in the bottom-left corner.
void ControlPanels(engine::Scene& scene, SceneObject& hud, Hud& setter) {
    SceneObject& race = Group(scene, hud, game::ControlSelection::RACE_PANEL, {});
    race.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    auto panel = [&](const char* name) -> SceneObject& {
        SceneObject& group = Group(scene, race, name, {});
        group.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
        return group;
    };
    auto& selection = race.AddComponent<game::ControlSelection>();
    selection.touch = &panel("TouchPanel");
    selection.normal = &panel("JoystickPanel");
    selection.tilt = &panel("TiltPanel");
    TouchPads(scene, *selection.touch, setter);
    engine::Text& reading = Value(scene, *selection.tilt, "TiltReading",
                                  At(BOTTOM_LEFT, {MARGIN, -SPEED_PANEL_BOTTOM}, {240, 40}), LABEL_TEXT + 4);
    reading.Object().AddComponent<game::InputInfo>().steerInfo = &reading;
}

}  // namespace

void BuildRaceHud(engine::Scene& scene) {
    SceneObject& canvas = Canvas(scene, "RaceHudCanvas", HUD_CANVAS_ORDER);
    auto& setter = canvas.AddComponent<Hud>();
    setter.colours = {Palette::TEXT, Palette::ACCENT, Palette::GOOD, Palette::BAD,
                      Palette::COIN, Palette::PANEL, WARNING_PANEL};
    SceneObject& hud = Group(scene, canvas, "RaceHud", {});
    hud.GetComponent<engine::UiRect>()->Stretch(0, 0, 0, 0);
    setter.hud = &hud;
    PositionBox(scene, hud, setter);
    CircuitName(scene, hud);
    Standings(scene, hud, setter);
    TimesBox(scene, hud, setter);
    ViewButton(scene, hud, setter);
    ModeColumn(scene, hud, setter);
    SpeedBox(scene, hud, setter);
    CentreSigns(scene, hud, setter);
    ControlPanels(scene, hud, setter);
    // Only a time trial's scene carries its widgets: other races have no use for them.
    if (game::TimeTrial::active) BuildTimeTrialPanel(scene, canvas);
}

}  // namespace content

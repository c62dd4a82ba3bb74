#pragma once
// Writes the race HUD's widgets from the race screen's model (RaceUI) every frame: position, lap,
// times, the track's stored best lap, speed, countdown, race messages, wrong-way and penalty signs, the
// mode's read-out and warnings, the running order, and the touch pads' look. A text is written only
// when it changes, into strings that keep their room, so a race frame allocates nothing.
//
// The touch pads and the view switch are Buttons the pointer presses like any other: the pads' held
// state is the touch scheme's steering and hand brake (read by the window's input feeder), the view
// switch and Tab swap the chase and driver's-eye cameras.

#include <array>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "game/ui/touch_zones.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class UiRect;
}  // namespace engine

namespace game {

class NewControlTutorialManager;
class RaceUI;

class RaceHudSetter : public engine::Component {
public:
    // Rows of the running order; a bigger grid shows the leaders and the player (see RefreshStandings).
    static constexpr int MAX_STANDINGS_ROWS = 8;
    // The boxes that world markers (name tags, pointers) keep off.
    enum Box { POSITION_BOX, STANDINGS_BOX, TIMES_BOX, MODE_BOX, SPEED_BOX, COUNTDOWN_BOX, BOX_COUNT };

    struct StandingsRow {
        engine::SceneObject* row = nullptr;
        engine::Image* highlight = nullptr;  // the player's row stands out
        engine::Text* place = nullptr;
        engine::Text* name = nullptr;
        engine::Text* score = nullptr;  // the trap total, or OUT for a racer knocked out
    };
    struct TouchPad {
        engine::Button* button = nullptr;
        engine::Image* face = nullptr;
    };

    // Set by the screen builder; a missing widget leaves its read-out idle.
    engine::SceneObject* hud = nullptr;  // everything shown while the player races
    engine::Text* positionText = nullptr;
    engine::Text* lapText = nullptr;
    engine::Text* totalTimeText = nullptr;
    engine::Text* lapTimeText = nullptr;
    engine::Text* bestLapText = nullptr;
    engine::Text* trackBestText = nullptr;
    engine::SceneObject* lapTimeRows = nullptr;  // this lap, best lap, track best: lap-timed modes only
    engine::UiRect* timesPanel = nullptr;
    float timesPanelHeight = 0.0f, timesPanelShortHeight = 0.0f;  // canvas units, with and without them
    engine::Text* speedText = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Text* raceMessageText = nullptr;
    engine::SceneObject* wrongWay = nullptr;
    engine::SceneObject* penalty = nullptr;
    // The mode's column, top-centre: the read-out, the warnings and the latest gate's gain, stacked.
    engine::UiRect* modeColumn = nullptr;
    float modeColumnTop = 0.0f, modeColumnLowTop = 0.0f;  // where it sits, and under the top row
    const engine::UiRect* topRightButtons = nullptr;      // the column drops under them when they meet
    engine::SceneObject* modePanel = nullptr;
    engine::Image* modeFace = nullptr;
    engine::Text* modeLabel = nullptr;
    engine::Text* modeValue = nullptr;
    engine::SceneObject* danger = nullptr;
    engine::Text* dangerText = nullptr;
    engine::SceneObject* lastPlace = nullptr;
    engine::Image* lastPlaceFace = nullptr;
    engine::Text* gateText = nullptr;
    engine::UiRect* standingsPanel = nullptr;
    float standingsRowHeight = 0.0f, standingsPadding = 0.0f;  // canvas units
    std::array<StandingsRow, MAX_STANDINGS_ROWS> standings{};
    engine::SceneObject* touchPads = nullptr;
    std::array<TouchPad, TouchZones::ZONE_COUNT> pads{};
    std::array<const engine::SceneObject*, BOX_COUNT> boxes{};

    // The screens' palette, handed over by the screen builder.
    struct Colours {
        engine::Color text, accent, good, bad, coin, panel, warningPanel;
    };
    Colours colours{};

    static constexpr float WARNING_FLASH_SECONDS = 0.5f;  // a warning's blink: shown half, dimmed half
    static constexpr float WARNING_DIM = 0.35f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnLateFrame() override;

    // The touch scheme's controls as the pointer holds them: -1 left, 0 or 1 right; either brake pad.
    float TouchSteer() const;
    bool TouchHandBrake() const;
    // The view switch: chase camera or driver's eye.
    void SwitchView();
    // Reads the best lap stored for this track and direction, as the race begins.
    void ReadTrackBest();
    // The player has just set a new best lap here: TRACK BEST follows it at once.
    void ShowTrackBest(float seconds);

private:
    void RefreshTimes(const RaceUI& model);
    void RefreshModeColumn(const RaceUI& model);
    void RefreshStandings(const RaceUI& model);
    void RefreshSignals(const RaceUI& model);
    void RefreshTouchPads(bool shown);
    bool PlayerDrives() const;
    float Flash() const;

    // The race's controls tutorial, found once at start: looking it up in the scene every frame was an
    // eighth of a race step's work.
    const NewControlTutorialManager* controlTutorial_ = nullptr;
    std::string trackBest_;
    std::string number_;  // scratch for read-outs built from numbers, with room kept
};

}  // namespace game

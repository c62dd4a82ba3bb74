#include "game/ui/race_hud_setter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "game/ui/race_ui.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/change_camera.h"

namespace game {

namespace Id = SentenceId;
using engine::Color;

namespace {

// Room for the longest read-out a widget is given while the cars race (a racer's name, a race message,
// a translated warning), reserved once so a change of text stays within the string's storage.
constexpr std::size_t TEXT_ROOM = 96;
constexpr const char* NO_TIME = "--:--:--";
constexpr const char* BEST_LAP_PREFIX = "BestTimeFloat";  // + the race scene's name: track and direction
// The touch pads' faces: see-through at rest, fuller under a thumb.
constexpr float PAD_REST_ALPHA = 0.45f;
constexpr float PAD_HELD_ALPHA = 0.75f;
constexpr Color PAD_FACE{0.07f, 0.09f, 0.15f, 1.0f};
constexpr const char* ROUND_PAD = "circle";
// The gate's gain reads bigger in SpeedTrap, where the trap's speed is the score (canvas units).
constexpr int GATE_TEXT_SIZE = 56, TRAP_TEXT_SIZE = 72;
constexpr float COLUMN_GAP = 8.0f;  // between the mode column's boxes, canvas units

void Show(engine::Text* text, std::string_view value) {
    if (text != nullptr && text->text != value) text->text.assign(value);
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

void Tint(engine::Text* text, Color color) {
    if (text != nullptr) text->color = color;
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

void Reserve(engine::Text* text) {
    if (text != nullptr) text->text.reserve(TEXT_ROOM);
}

// The table's text, or the English one while no table is loaded (a scene opened straight from a test).
std::string_view Sentence(int id, std::string_view fallback) {
    const std::string& s = SentencesReader::Sentence(id);
    return s.empty() ? fallback : std::string_view(s);
}

const Statistics* PlayerStats() {
    const RaceManager* race = RaceManager::instance;
    return race != nullptr && race->playerClone != nullptr ? race->playerClone->GetComponent<Statistics>()
                                                           : nullptr;
}

bool PlayerPenalised() {
    const RaceManager* race = RaceManager::instance;
    const ArcadeCar* car = race != nullptr && race->playerClone != nullptr
                               ? race->playerClone->GetComponent<ArcadeCar>()
                               : nullptr;
    return car != nullptr && (car->collisionPenalty || car->penalty);
}

// Puts the shown boxes one under another from the column's top; answers the height they take.
float Stack(engine::SceneObject* const* boxes, int count) {
    float y = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (boxes[i] == nullptr || !boxes[i]->ActiveSelf()) continue;
        auto* rect = boxes[i]->GetComponent<engine::UiRect>();
        if (rect == nullptr) continue;
        if (y > 0.0f) y += COLUMN_GAP;
        rect->anchoredPosition.y = y;
        y += rect->sizeDelta.y;
    }
    return y;
}

// A grid bigger than the panel's rows (the last stages race ten cars) keeps the player in sight: the
// leaders fill the rows above and the player's own row takes the last one.
int ShownStandingsRow(const std::vector<RaceUI::StandingRow>& rows, int slot, int slots) {
    if (slot < slots - 1) return slot;
    for (int i = slot; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<std::size_t>(i)].player) return i;
    return slot;
}

}  // namespace

void RaceHudSetter::OnCreate() {
    trackBest_.reserve(16);
    number_.reserve(16);
}

void RaceHudSetter::OnEnable() { RaceEvents::OnTrackBestSaved.Add<&RaceHudSetter::ShowTrackBest>(this); }

void RaceHudSetter::OnDisable() { RaceEvents::OnTrackBestSaved.Remove<&RaceHudSetter::ShowTrackBest>(this); }

void RaceHudSetter::OnStart() {
    for (engine::Text* text : {positionText, lapText, totalTimeText, lapTimeText, bestLapText, trackBestText,
                               speedText, countdownText, raceMessageText, modeLabel, modeValue, dangerText,
                               gateText})
        Reserve(text);
    for (StandingsRow& row : standings) {
        Reserve(row.place);
        Reserve(row.name);
        Reserve(row.score);
    }
    controlTutorial_ = GetScene().FindComponent<NewControlTutorialManager>(true);
    ReadTrackBest();
}

void RaceHudSetter::ReadTrackBest() {
    const std::string& scene =
        engine::SceneManager::HasActive() ? engine::SceneManager::ActiveSceneName() : GetScene().Name();
    std::string key = BEST_LAP_PREFIX + scene;
    // A lap is never shorter than nothing: a damaged or missing entry shows as no time yet.
    const float seconds = engine::Prefs::HasKey(key) ? engine::Prefs::GetFloat(key) : 0.0f;
    if (std::isfinite(seconds) && seconds > 0.0f) {
        RaceManager::FormatTime(seconds, trackBest_);
    } else {
        if (engine::Prefs::HasKey(key)) engine::Log::Warning("Race screen: best lap {} is {}; shown as none", key, seconds);
        trackBest_.assign(NO_TIME);
    }
    Show(trackBestText, trackBest_);
}

// Formatted into the read-out's own room: a lap ends in the middle of the race.
void RaceHudSetter::ShowTrackBest(float seconds) {
    RaceManager::FormatTime(seconds, trackBest_);
    Show(trackBestText, trackBest_);
}

void RaceHudSetter::OnLateFrame() {
    const RaceUI* model = RaceUI::instance;
    if (model == nullptr || hud == nullptr) return;
    using Panel = RaceUI::Panel;
    const bool racing = (model->panel == Panel::Race || model->panel == Panel::StartingGrid) &&
                        model->racePanelChildrenVisible;
    Show(hud, racing);
    if (!racing) return;
    Show(positionText, model->positionText);
    Show(lapText, model->lapText);
    RefreshTimes(*model);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", model->speedKmh);
    Show(speedText, buffer);
    RefreshSignals(*model);
    RefreshModeColumn(*model);
    RefreshStandings(*model);
    // Which scheme's panel shows is the race panel's ControlSelection's; the pads go once the car is not
    // the player's to drive.
    RefreshTouchPads(PlayerDrives());
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) SwitchView();
}

// A mode that counts down shows its clock in the middle instead of lap times that mean nothing there
// (its lap timer is the countdown), and the times panel shrinks to the race's total.
void RaceHudSetter::RefreshTimes(const RaceUI& model) {
    const bool lapClock = model.clock == RaceUI::Clock::Lap;
    Show(totalTimeText, model.totalTimeText.empty() ? NO_TIME : std::string_view(model.totalTimeText));
    Show(lapTimeText, model.currentLapTimeText.empty() ? NO_TIME : std::string_view(model.currentLapTimeText));
    Show(bestLapText, model.bestLapText.empty() ? NO_TIME : std::string_view(model.bestLapText));
    Show(lapTimeRows, lapClock);
    if (timesPanel != nullptr) timesPanel->sizeDelta.y = lapClock ? timesPanelHeight : timesPanelShortHeight;
}

void RaceHudSetter::RefreshSignals(const RaceUI& model) {
    Show(countdownText, model.countdownText);
    Tint(countdownText, model.countdownGo ? colours.good : colours.text);
    Show(wrongWay, model.wrongWay);
    Show(penalty, PlayerPenalised());
    // A gate's gain has its own big read-out; the race message repeating it would only double it.
    const bool gateShown = !model.gateText.empty() && model.gateAlpha > 0.0f;
    const bool message = !model.raceInfoText.empty() && model.raceInfoAlpha > 0.0f && !gateShown;
    Show(raceMessageText, message ? std::string_view(model.raceInfoText) : std::string_view());
    if (raceMessageText != nullptr) Show(&raceMessageText->Object(), message);
    Tint(raceMessageText, WithAlpha(model.raceInfoColor, model.raceInfoAlpha));
}

void RaceHudSetter::RefreshModeColumn(const RaceUI& model) {
    using Clock = RaceUI::Clock;
    const RaceManager* race = RaceManager::instance;
    const RaceType type = race != nullptr ? race->_raceType : RaceType::Circuit;
    std::string_view label, value;
    char buffer[16];
    if (model.clock == Clock::NextOut) {
        label = Sentence(Id::RACE_NEXT_OUT, "NEXT OUT");
        value = model.clockText;
    } else if (model.clock == Clock::TimeLeft) {
        label = Sentence(Id::RACE_TIME_LEFT, "TIME LEFT");
        value = model.clockText;
    } else if (type == RaceType::LapKnockout && model.lapsLeft > 0) {
        label = Sentence(Id::RACE_LAPS_LEFT, "LAPS LEFT");
        std::snprintf(buffer, sizeof buffer, "%d", model.lapsLeft);
        value = buffer;
    } else if (!model.trapTotalText.empty()) {
        label = Sentence(Id::RACE_TRAP_TOTAL, "TRAP TOTAL");
        value = model.trapTotalText;
    }
    Show(modePanel, !label.empty());
    Show(modeLabel, label);
    Show(modeValue, value);
    if (modeFace != nullptr) modeFace->color = model.clockWarning ? colours.warningPanel : colours.panel;
    // The red panel is the warning; the figures stay white so they read on it, and blink.
    Tint(modeValue, WithAlpha(colours.text, model.clockWarning ? Flash() : 1.0f));

    Show(danger, !label.empty() && !model.dangerName.empty());
    Show(dangerText, model.dangerName);
    Show(lastPlace, model.lastPlaceWarning);
    if (lastPlaceFace != nullptr)
        lastPlaceFace->color = WithAlpha(colours.warningPanel, 0.35f + 0.5f * Flash());
    const bool gateShown = !model.gateText.empty() && model.gateAlpha > 0.0f;
    Show(gateText, gateShown ? std::string_view(model.gateText) : std::string_view());
    if (gateText != nullptr) {
        Show(&gateText->Object(), gateShown);
        const bool trap = type == RaceType::SpeedTrap;
        gateText->fontSize = trap ? TRAP_TEXT_SIZE : GATE_TEXT_SIZE;
        gateText->color = WithAlpha(trap ? colours.coin : colours.good, model.gateAlpha);
    }
    if (modeColumn == nullptr) return;
    engine::SceneObject* column[] = {modePanel, danger, lastPlace, gateText ? &gateText->Object() : nullptr,
                                     raceMessageText ? &raceMessageText->Object() : nullptr};
    // The column is as tall as what it shows, so world markers keep off all of it.
    modeColumn->sizeDelta.y = Stack(column, static_cast<int>(std::size(column)));
    // Top-centre between the corner panels; a narrow window (4:3) has no room there beside the view
    // switch and the pause button, so the column goes under the top row.
    modeColumn->anchoredPosition.y = modeColumnTop;
    if (topRightButtons != nullptr) {
        const engine::Rect mine = modeColumn->ScreenRect(), buttons = topRightButtons->ScreenRect();
        if (mine.XMax() > buttons.x) modeColumn->anchoredPosition.y = modeColumnLowTop;
    }
}

void RaceHudSetter::RefreshStandings(const RaceUI& model) {
    const int count = std::min(static_cast<int>(model.standings.size()), MAX_STANDINGS_ROWS);
    char buffer[16];
    for (int i = 0; i < MAX_STANDINGS_ROWS; ++i) {
        StandingsRow& widgets = standings[static_cast<std::size_t>(i)];
        Show(widgets.row, i < count);
        if (i >= count) continue;
        const RaceUI::StandingRow& row =
            model.standings[static_cast<std::size_t>(ShownStandingsRow(model.standings, i, count))];
        std::snprintf(buffer, sizeof buffer, "%d", row.position);
        Show(widgets.place, buffer);
        Show(widgets.name, row.name);
        Tint(widgets.name, row.out ? colours.bad : row.player ? colours.accent : colours.text);
        if (widgets.highlight != nullptr) Show(&widgets.highlight->Object(), row.player);
        Show(widgets.score, row.out ? Sentence(Id::RACE_OUT, "OUT") : std::string_view(row.score));
        Tint(widgets.score, row.out ? colours.bad : colours.coin);
    }
    if (standingsPanel != nullptr) {
        // Alone on the track (a time trial, a race without rivals) a running order of one says nothing.
        Show(&standingsPanel->Object(), count > 1);
        standingsPanel->sizeDelta.y = standingsRowHeight * static_cast<float>(count) + standingsPadding * 2.0f;
    }
}

// Round pads under the thumbs in a race; while the touch tutorial is up they turn into the framed
// squares its labels name.
void RaceHudSetter::RefreshTouchPads(bool shown) {
    Show(touchPads, shown);
    if (!shown) return;
    const bool tutorialLayout = controlTutorial_ != nullptr && controlTutorial_->rigTouchTutorial != nullptr &&
                                controlTutorial_->rigTouchTutorial->ActiveInHierarchy();
    for (const TouchPad& pad : pads) {
        if (pad.face == nullptr || pad.button == nullptr) continue;
        const float alpha = pad.button->pressed ? PAD_HELD_ALPHA : PAD_REST_ALPHA;
        if (tutorialLayout) {
            if (!pad.face->sprite.empty()) pad.face->sprite.clear();
            pad.face->color = WithAlpha(colours.accent, alpha);
        } else {
            if (pad.face->sprite != ROUND_PAD) pad.face->sprite.assign(ROUND_PAD);
            pad.face->color = WithAlpha(PAD_FACE, alpha);
        }
    }
}

bool RaceHudSetter::PlayerDrives() const {
    const Statistics* stats = PlayerStats();
    return stats != nullptr && !stats->finishedRace;
}

float RaceHudSetter::Flash() const {
    return std::fmod(engine::Time::RealTime(), WARNING_FLASH_SECONDS) < WARNING_FLASH_SECONDS * 0.5
               ? 1.0f
               : WARNING_DIM;
}

float RaceHudSetter::TouchSteer() const {
    auto held = [this](TouchZones::Zone zone) {
        const engine::Button* button = pads[zone].button;
        return button != nullptr && button->pressed && button->IsActiveAndEnabled();
    };
    return (held(TouchZones::STEER_RIGHT) ? 1.0f : 0.0f) - (held(TouchZones::STEER_LEFT) ? 1.0f : 0.0f);
}

bool RaceHudSetter::TouchHandBrake() const {
    for (TouchZones::Zone zone : {TouchZones::BRAKE_LEFT, TouchZones::BRAKE_RIGHT}) {
        const engine::Button* button = pads[zone].button;
        if (button != nullptr && button->pressed && button->IsActiveAndEnabled()) return true;
    }
    return false;
}

void RaceHudSetter::SwitchView() {
    if (auto* change = GetScene().FindComponent<ChangeCamera>()) change->Toggle();
}

}  // namespace game

#pragma once
// The race screen as a model: which panel is up and every text on it. The front end draws it; tests read
// it. All fields are plain data, refreshed from what the race rules announce and, for the live race
// panel, every frame from the player's statistics:
//
//   panel                 the panel of the race state: StartingGrid, Race, Pause, Fail, RaceComplete, Replay
//   racePanelChildrenVisible  false once the race has ended (the HUD clears before the results)
//   countdownText, countdownGo   "3", "2", "1", the translated "GO!" (countdownGo) or empty; centre of
//                         the screen
//   positionText          "P/N": the player's row in the standings, so the two always agree (on the
//                         grid too, before the race has ranked anyone)
//   lapText               "L/T" (the lap being driven, never above T), top-left
//   currentLapTimeText, totalTimeText, bestLapText   formatted times, top-right ("MM:SS:HH")
//   speedKmh              the player's speed, bottom-centre
//   wrongWay              the player's car has been going the wrong way for a second
//   raceInfoText, raceInfoColor, raceInfoAlpha   the short race message and its fade (1 shown, 0 gone);
//                         messages raised while one is up wait their turn, so each is seen, in order
//   failTitle, failText   the failure panel ("ELIMINATED", "KNOCKED OUT", "TIMED OUT" and a sentence),
//                         in the player's language
//   rewardCurrencyText, rewardVehicleText, rewardTrackText   the race framework's reward texts
//   standings             one row per racer in running order: position, name, player flag, out flag
//   timerCountsDown       the lap time is a countdown (Checkpoints, Elimination), shown as time left
//   clock, clockText, clockWarning   the mode's clock: this lap's time, the time to the next elimination
//                         or the time left on a checkpoint run; a warning in its last seconds
//   dangerName            Elimination: the racer who goes out at the next elimination
//   lastPlaceWarning      LapKnockout: the player is last and goes out when the lap is completed
//   lapsLeft              laps still to drive, the current one included
//   gateText, gateAlpha   what the latest gate gave the player ("+ 00:08:00", "212 km/h"), fading; the
//                         only read-out of a gate's gain (the rules raise no race message for it)
//   trapTotalText         SpeedTrap: the player's speeds at the traps, added up

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/static_state.h"
#include "game/race/checkpoint.h"

namespace game {

class RaceManager;
class Statistics;
struct RaceResult;
enum class OutReason;
enum class RaceState;

class RaceUI : public engine::Component {
public:
    enum class Panel { StartingGrid, Race, Pause, Fail, RaceComplete, Replay };

    struct StandingRow {
        int position = 0;
        std::string name;
        bool player = false;
        bool out = false;  // knocked out
        bool finished = false;
        std::string score;  // SpeedTrap: the racer's trap total; empty in other modes
    };
    enum class Clock { Lap, NextOut, TimeLeft };

    static inline RaceUI* instance = nullptr;

    Panel panel = Panel::StartingGrid;
    bool racePanelChildrenVisible = true;
    std::string countdownText;
    bool countdownGo = false;
    std::string positionText;
    std::string lapText;
    std::string currentLapTimeText;
    std::string totalTimeText;
    std::string bestLapText;
    int speedKmh = 0;
    bool wrongWay = false;
    bool timerCountsDown = false;
    std::string raceInfoText;
    engine::Color raceInfoColor = engine::Color::White();
    float raceInfoAlpha = 0.0f;
    std::string failTitle;
    std::string failText;
    std::string rewardCurrencyText, rewardVehicleText, rewardTrackText;
    std::vector<StandingRow> standings;
    Clock clock = Clock::Lap;
    std::string clockText;
    bool clockWarning = false;
    std::string dangerName;
    bool lastPlaceWarning = false;
    int lapsLeft = 0;
    std::string gateText;
    float gateAlpha = 0.0f;
    std::string trapTotalText;

    static constexpr float INFO_FADE_SECONDS = 0.5f;   // the message fades out over its last half second
    static constexpr std::size_t INFO_ROOM = 96;       // bytes of the longest race message
    static constexpr std::size_t NAME_ROOM = 48;       // bytes of the longest racer name
    static constexpr float CLOCK_WARNING_SECONDS = 5.0f;
    static constexpr float GATE_SHOWN_SECONDS = 2.0f;  // a gate's gain stays up this long, fading out
    // A message with others waiting behind it stays up this long at most, its fade included, so a line
    // crossing that raises two ("New best time!", "FINAL LAP!") shows both while they still mean something.
    static constexpr float QUEUED_INFO_SECONDS = 1.25f;
    static constexpr std::size_t INFO_QUEUE = 4;  // messages that can wait; a fifth drops the oldest

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    // What the race announces.
    void UpdateUIPanels(RaceState state);
    void RefreshInRaceStandings();
    void CountdownStep(int step);
    void ShowRaceInfo(std::string_view text, float seconds, engine::Color color);
    void RacerOut(const Statistics& racer, OutReason reason);
    void PlayerFinished(const RaceResult& result);
    void PlayerCheckpoint(Checkpoint::CheckpointType type);
    // Buttons of the race screen.
    void PauseResume();
    void StartCountDown();

    float RaceInfoTimeLeft() const { return infoTimeLeft_; }

private:
    void RefreshPlayerTexts();
    void RefreshModeTexts(const RaceManager& race, const Statistics& player);
    void SortStandings();
    int PlayerRow() const;
    struct PendingInfo {
        std::string text;
        float seconds = 0.0f;
        engine::Color color = engine::Color::White();
    };
    void ShowNextInfo();
    void PutUpInfo(std::string_view text, float seconds, engine::Color color);

    float infoTimeLeft_ = 0.0f;
    float infoShownFor_ = 0.0f;  // seconds the message up now has been shown
    // The waiting messages, a ring of INFO_QUEUE with room made once: a message comes in mid-race.
    std::array<PendingInfo, INFO_QUEUE> pendingInfo_{};
    std::size_t pendingFirst_ = 0, pendingCount_ = 0;
    float gateTimeLeft_ = 0.0f;
    std::vector<Statistics*> racers_;
};

inline const engine::StaticState::Registrar raceUiReset("RaceUI", [] { RaceUI::instance = nullptr; });

}  // namespace game

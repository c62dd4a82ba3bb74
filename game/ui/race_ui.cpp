#include "game/ui/race_ui.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_manager.h"
#include "game/race/racer_car.h"
#include "game/race/statistics.h"

namespace game {

void RaceUI::OnCreate() {
    instance = this;
    standings.reserve(16);
    racers_.reserve(16);
}

void RaceUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RaceUI::UpdateUIPanels() {
    const RaceManager* race = RaceManager::instance;
    if (race == nullptr) return;
    switch (race->_raceState) {
        case RaceState::StartingGrid:
            panel = Panel::StartingGrid;
            break;
        case RaceState::Racing:
            panel = Panel::Race;
            break;
        case RaceState::Paused:
            panel = Panel::Pause;
            break;
        case RaceState::Complete:
            panel = Panel::RaceComplete;
            break;
        case RaceState::KnockedOut:
            panel = Panel::Fail;
            break;
        case RaceState::Replay:
            panel = Panel::Replay;
            break;
    }
}

void RaceUI::RefreshInRaceStandings() {
    racers_.clear();
    GetScene().FindComponents<Statistics>(racers_, true);
    standings.resize(racers_.size());
    SortStandings();
    const RaceManager* race = RaceManager::instance;
    timerCountsDown = race != nullptr && race->timerType == TimerType::CountDown;
}

void RaceUI::SortStandings() {
    // Running racers by position, knocked-out racers after them; the grid order breaks ties.
    auto order = [](const Statistics* a, const Statistics* b) {
        if (a->knockedOut != b->knockedOut) return b->knockedOut;
        const int ra = a->rank > 0 ? a->rank : 1000;
        const int rb = b->rank > 0 ? b->rank : 1000;
        return ra < rb;
    };
    for (std::size_t i = 1; i < racers_.size(); ++i)  // insertion sort: stable, no allocation
        for (std::size_t j = i; j > 0 && order(racers_[j], racers_[j - 1]); --j)
            std::swap(racers_[j], racers_[j - 1]);
    for (std::size_t i = 0; i < racers_.size() && i < standings.size(); ++i) {
        const Statistics* s = racers_[i];
        StandingRow& row = standings[i];
        row.position = static_cast<int>(i) + 1;
        row.name.assign(s->racerDetails.racerName);
        row.player = s->Object().CompareTag("Player");
        row.out = s->knockedOut;
        row.finished = s->finishedRace;
    }
}

void RaceUI::SetCountDownText(const std::string& text) { countdownText = text; }

void RaceUI::SetFailRace(const std::string& title, const std::string& text) {
    failTitle = title;
    failText = text;
}

void RaceUI::ShowRaceInfo(const std::string& text, float seconds, engine::Color color) {
    raceInfoText = text;
    raceInfoColor = color;
    infoTimeLeft_ = seconds;
    raceInfoAlpha = seconds > 0.0f ? 1.0f : 0.0f;
}

void RaceUI::DisableRacePanelChildren() { racePanelChildrenVisible = false; }

void RaceUI::SetRewardText(const std::string& currency, const std::string& vehicle,
                           const std::string& track) {
    rewardCurrencyText = currency;
    rewardVehicleText = vehicle;
    rewardTrackText = track;
}

void RaceUI::PauseResume() {
    if (RaceManager::instance != nullptr) RaceManager::instance->PauseRace();
}

void RaceUI::StartCountDown() {
    RaceManager* race = RaceManager::instance;
    if (race == nullptr || race->_raceState != RaceState::StartingGrid) return;
    race->StartRoutine(race->Countdown(race->countdownDelay));
}

void RaceUI::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    if (infoTimeLeft_ > 0.0f) {
        infoTimeLeft_ = std::max(0.0f, infoTimeLeft_ - dt);
        raceInfoAlpha = engine::Mathf::Clamp01(infoTimeLeft_ / INFO_FADE_SECONDS);
        if (infoTimeLeft_ <= 0.0f) raceInfoText.clear();
    }
    RefreshPlayerTexts();
    standingsTimer_ -= dt;
    if (standingsTimer_ <= 0.0f && !racers_.empty()) {
        standingsTimer_ = STANDINGS_INTERVAL;
        SortStandings();
    }
}

void RaceUI::RefreshPlayerTexts() {
    const RaceManager* race = RaceManager::instance;
    if (race == nullptr || race->playerClone == nullptr) return;
    engine::SceneObject& car = *race->playerClone;
    const Statistics* stats = car.GetComponent<Statistics>();
    if (stats == nullptr) return;
    // Short texts only: they stay within the strings' own storage, so the frame allocates nothing.
    char buffer[32];
    const int racers = std::max(1, static_cast<int>(racers_.size()));
    std::snprintf(buffer, sizeof buffer, "%d/%d", std::max(1, stats->rank), racers);
    positionText.assign(buffer);
    std::snprintf(buffer, sizeof buffer, "Lap %d/%d", std::min(std::max(1, stats->lap), race->totalLaps),
                  race->totalLaps);
    lapText.assign(buffer);
    RaceManager::FormatTime(stats->lapTimeCounter, currentLapTimeText);
    RaceManager::FormatTime(stats->totalTimeCounter, totalTimeText);
    if (stats->bestLapCounter > 0.0f) RaceManager::FormatTime(stats->bestLapCounter, bestLapText);
    const float kmh = race->raceStarted ? RacerCar::SpeedKmh(car) : 0.0f;
    std::snprintf(buffer, sizeof buffer, "%d km/h", engine::Mathf::RoundToInt(std::max(0.0f, kmh)));
    speedText.assign(buffer);
    wrongWay = stats->goingWrongway;
}

}  // namespace game

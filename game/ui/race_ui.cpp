#include "game/ui/race_ui.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/race_texts.h"
#include "game/race/racer_car.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"

namespace game {

void RaceUI::OnCreate() {
    instance = this;
    standings.reserve(16);
    racers_.reserve(16);
    // Room for any race message ("<name> eliminated.", "New best time!") and failure, set while the cars
    // race.
    raceInfoText.reserve(INFO_ROOM);
    for (PendingInfo& pending : pendingInfo_) pending.text.reserve(INFO_ROOM);
    failTitle.reserve(INFO_ROOM);
    failText.reserve(INFO_ROOM);
}

namespace {

struct FailSentences {
    int title;
    int text;
};

// TimedOut leaves the switch for the shared return at the end, so a value outside the listed
// reasons also yields the timed-out pair and the function never falls off its end.
FailSentences FailSentencesOf(OutReason reason) {
    switch (reason) {
        case OutReason::Eliminated:
            return {SentenceId::RACE_ELIMINATED, SentenceId::RACE_ELIMINATED_TEXT};
        case OutReason::KnockedOut:
            return {SentenceId::RACE_KNOCKED_OUT, SentenceId::RACE_KNOCKED_OUT_TEXT};
        case OutReason::TimedOut:
            break;
    }
    return {SentenceId::RACE_TIMED_OUT, SentenceId::RACE_TIMED_OUT_TEXT};
}

// Without a translation table the panel keeps an empty title, which the screen draws as a plain failure.
const std::string& FailSentence(int id) {
    const std::string& sentence = SentencesReader::Sentence(id);
    if (sentence.empty()) engine::Log::Warning("Race screen: no translation for sentence {}", id);
    return sentence;
}

}  // namespace

// Each handler added here needs its matching Remove in OnDisable: the events are given this
// object's pointer, and one left behind could still be called after the component is disabled.
void RaceUI::OnEnable() {
    RaceEvents::OnRaceStateChanged.Add<&RaceUI::UpdateUIPanels>(this);
    RaceEvents::OnStandingsChanged.Add<&RaceUI::RefreshInRaceStandings>(this);
    RaceEvents::OnCountdownStep.Add<&RaceUI::CountdownStep>(this);
    RaceEvents::OnRaceInfo.Add<&RaceUI::ShowRaceInfo>(this);
    RaceEvents::OnRacerOut.Add<&RaceUI::RacerOut>(this);
    RaceEvents::OnPlayerFinished.Add<&RaceUI::PlayerFinished>(this);
    RaceEvents::OnPlayerCheckpoint.Add<&RaceUI::PlayerCheckpoint>(this);
}

void RaceUI::OnDisable() {
    RaceEvents::OnRaceStateChanged.Remove<&RaceUI::UpdateUIPanels>(this);
    RaceEvents::OnStandingsChanged.Remove<&RaceUI::RefreshInRaceStandings>(this);
    RaceEvents::OnCountdownStep.Remove<&RaceUI::CountdownStep>(this);
    RaceEvents::OnRaceInfo.Remove<&RaceUI::ShowRaceInfo>(this);
    RaceEvents::OnRacerOut.Remove<&RaceUI::RacerOut>(this);
    RaceEvents::OnPlayerFinished.Remove<&RaceUI::PlayerFinished>(this);
    RaceEvents::OnPlayerCheckpoint.Remove<&RaceUI::PlayerCheckpoint>(this);
}

void RaceUI::OnDestroy() {
    // A newer RaceUI may have taken over the static pointer in its own OnCreate, so only the
    // current holder clears it.
    if (instance == this) instance = nullptr;
}

void RaceUI::UpdateUIPanels(RaceState state) {
    switch (state) {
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
    // Rows are matched to racers before sorting, because SortStandings fills only as many rows as
    // both lists hold. The racer pointers stay in use until the next call.
    standings.resize(racers_.size());
    // The rows trade names as the order changes, and the names are given once the cars are on the grid:
    // each row has room for any name, so a sort builds no string.
    for (StandingRow& row : standings) row.name.reserve(NAME_ROOM);
    SortStandings();
    const RaceManager* race = RaceManager::instance;
    timerCountsDown = race != nullptr && race->timerType == TimerType::CountDown;
}

void RaceUI::SortStandings() {
    // Running racers by position, knocked-out racers after them; the grid order breaks ties.
    auto order = [](const Statistics* a, const Statistics* b) {
        // When just one of the two is out, the answer is true exactly if that one is b, so a
        // running racer goes first whatever the ranks.
        if (a->knockedOut != b->knockedOut) return b->knockedOut;
        // A rank of zero or less counts as no position yet; 1000 puts such a racer behind the
        // ranked ones.
        const int ra = a->rank > 0 ? a->rank : 1000;
        const int rb = b->rank > 0 ? b->rank : 1000;
        return ra < rb;
    };
    // Ranks 2, 0, 1 become 1, 2, 0: the 0 counts as 1000 and stays behind 2, then 1 moves past
    // both. Equal racers never swap, because order is strict.
    for (std::size_t i = 1; i < racers_.size(); ++i)  // insertion sort: stable, no allocation
        for (std::size_t j = i; j > 0 && order(racers_[j], racers_[j - 1]); --j)
            std::swap(racers_[j], racers_[j - 1]);
    const RaceManager* race = RaceManager::instance;
    const bool speedTrap = race != nullptr && race->_raceType == RaceType::SpeedTrap;
    char score[16];
    for (std::size_t i = 0; i < racers_.size() && i < standings.size(); ++i) {
        const Statistics* s = racers_[i];
        StandingRow& row = standings[i];
        row.position = static_cast<int>(i) + 1;
        row.name.assign(s->racerDetails.racerName);
        row.player = s->Object().CompareTag("Player");
        row.out = s->knockedOut;
        row.finished = s->finishedRace;
        if (speedTrap) {
            std::snprintf(score, sizeof score, "%d", engine::Mathf::RoundToInt(s->speedRecord));
            row.score.assign(score);
        } else {
            row.score.clear();
        }
    }
}

void RaceUI::CountdownStep(int step) {
    countdownGo = step == RaceEvents::COUNTDOWN_GO;
    if (countdownGo) {
        countdownText.assign(RaceTexts::Sentence(SentenceId::RACE_GO, "GO!"));
    } else if (step == RaceEvents::COUNTDOWN_OVER) {
        countdownText.clear();
    } else {
        countdownText = std::to_string(step);
    }
}

void RaceUI::RacerOut(const Statistics& racer, OutReason reason) {
    if (!racer.Object().CompareTag("Player")) return;
    const FailSentences sentences = FailSentencesOf(reason);
    failTitle = FailSentence(sentences.title);
    failText = FailSentence(sentences.text);
}

// A message raised while another is up waits for it; the one up is cut short so the queue moves on.
void RaceUI::ShowRaceInfo(std::string_view text, float seconds, engine::Color color) {
    if (infoTimeLeft_ <= 0.0f || seconds <= 0.0f) {
        PutUpInfo(text, seconds, color);
        return;
    }
    if (pendingCount_ == INFO_QUEUE) {
        pendingFirst_ = (pendingFirst_ + 1) % INFO_QUEUE;
        --pendingCount_;
    }
    PendingInfo& pending = pendingInfo_[(pendingFirst_ + pendingCount_) % INFO_QUEUE];
    pending.text.assign(text);
    pending.seconds = seconds;
    pending.color = color;
    ++pendingCount_;
    infoTimeLeft_ = std::min(infoTimeLeft_, std::max(INFO_FADE_SECONDS, QUEUED_INFO_SECONDS - infoShownFor_));
}

void RaceUI::PutUpInfo(std::string_view text, float seconds, engine::Color color) {
    raceInfoText.assign(text);
    raceInfoColor = color;
    infoTimeLeft_ = seconds;
    infoShownFor_ = 0.0f;
    raceInfoAlpha = seconds > 0.0f ? 1.0f : 0.0f;
}

void RaceUI::ShowNextInfo() {
    const PendingInfo& next = pendingInfo_[pendingFirst_];
    pendingFirst_ = (pendingFirst_ + 1) % INFO_QUEUE;
    --pendingCount_;
    const float seconds = pendingCount_ > 0 ? std::min(next.seconds, QUEUED_INFO_SECONDS) : next.seconds;
    PutUpInfo(next.text, seconds, next.color);
}

// The race HUD clears before the results come up.
void RaceUI::PlayerFinished(const RaceResult& result) {
    racePanelChildrenVisible = false;
    rewardCurrencyText = result.currencyText;
    rewardVehicleText = result.vehicleText;
    rewardTrackText = result.trackText;
}

// A gate's gain shows big for a moment: the seconds a checkpoint added, or the speed a trap read. It is
// one of the race's short messages, so the race's switch for them holds it back too.
void RaceUI::PlayerCheckpoint(Checkpoint::CheckpointType type) {
    const RaceManager* race = RaceManager::instance;
    if (race != nullptr && !race->showRaceInfoMessages) return;
    const Statistics* player = race != nullptr && race->playerClone != nullptr
                                   ? race->playerClone->GetComponent<Statistics>()
                                   : nullptr;
    if (player == nullptr) return;
    char buffer[32];
    if (type == Checkpoint::CheckpointType::TimeCheckpoint) {
        RaceManager::FormatTime(player->lastTimeAdded, buffer + 2, static_cast<int>(sizeof buffer) - 2);
        buffer[0] = '+';
        buffer[1] = ' ';
    } else {
        std::snprintf(buffer, sizeof buffer, "%d km/h", engine::Mathf::RoundToInt(player->lastTrapSpeed));
    }
    gateText.assign(buffer);
    gateTimeLeft_ = GATE_SHOWN_SECONDS;
    gateAlpha = 1.0f;
}

void RaceUI::PauseResume() {
    if (RaceManager::instance != nullptr) RaceManager::instance->PauseRace();
}

void RaceUI::StartCountDown() {
    RaceManager* race = RaceManager::instance;
    // Only the starting grid accepts the button, so a press in mid-race or on the results cannot
    // start another countdown.
    if (race == nullptr || race->_raceState != RaceState::StartingGrid) return;
    race->StartRoutine(race->Countdown(race->countdownDelay));
}

void RaceUI::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    if (infoTimeLeft_ > 0.0f) {
        infoTimeLeft_ = std::max(0.0f, infoTimeLeft_ - dt);
        infoShownFor_ += dt;
        raceInfoAlpha = engine::Mathf::Clamp01(infoTimeLeft_ / INFO_FADE_SECONDS);
        if (infoTimeLeft_ <= 0.0f) raceInfoText.clear();
        if (infoTimeLeft_ <= 0.0f && pendingCount_ > 0) ShowNextInfo();
    }
    if (gateTimeLeft_ > 0.0f) {
        gateTimeLeft_ = std::max(0.0f, gateTimeLeft_ - dt);
        gateAlpha = engine::Mathf::Clamp01(gateTimeLeft_ / INFO_FADE_SECONDS);
        if (gateTimeLeft_ <= 0.0f) gateText.clear();
    }
    // Every frame, so the position read-out (the player's row) and the list never disagree; the ranks
    // themselves change only when the rank keeper writes them, and a sort of a few racers is cheap.
    if (!racers_.empty()) SortStandings();
    RefreshPlayerTexts();
}

// The player's place in the list, 1 first; 0 when the player is not listed.
int RaceUI::PlayerRow() const {
    for (const StandingRow& row : standings)
        if (row.player) return row.position;
    return 0;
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
    const int row = PlayerRow();
    std::snprintf(buffer, sizeof buffer, "%d/%d", row > 0 ? row : std::max(1, stats->rank), racers);
    positionText.assign(buffer);
    std::snprintf(buffer, sizeof buffer, "%d/%d", std::min(std::max(1, stats->lap), race->totalLaps),
                  race->totalLaps);
    lapText.assign(buffer);
    RaceManager::FormatTime(stats->lapTimeCounter, currentLapTimeText);
    RaceManager::FormatTime(stats->totalTimeCounter, totalTimeText);
    if (stats->bestLapCounter > 0.0f) RaceManager::FormatTime(stats->bestLapCounter, bestLapText);
    const float kmh = race->raceStarted ? RacerCar::SpeedKmh(car) : 0.0f;
    speedKmh = engine::Mathf::RoundToInt(std::max(0.0f, kmh));
    wrongWay = stats->goingWrongway;
    RefreshModeTexts(*race, *stats);
}

void RaceUI::RefreshModeTexts(const RaceManager& race, const Statistics& player) {
    const bool running = !player.finishedRace && !player.knockedOut;
    const RankManager* ranks = RankManager::instance;
    const int runningRacers = ranks != nullptr ? ranks->currentRacers : 0;
    float clockSeconds = player.lapTimeCounter;
    switch (race._raceType) {
        case RaceType::Elimination:
            // The race's own timer: every racer's lap timer would have run out after the first elimination.
            clock = Clock::NextOut;
            clockSeconds = race.raceStarted ? race.eliminationCounter : race.eliminationTime;
            break;
        case RaceType::Checkpoints:
            clock = Clock::TimeLeft;
            break;
        default:
            clock = Clock::Lap;
            break;
    }
    RaceManager::FormatTime(clockSeconds, clockText);
    // The lap clock shows time already driven, so without the first test every new lap would open
    // with a warning.
    clockWarning = clock != Clock::Lap && race.raceStarted && running && clockSeconds < CLOCK_WARNING_SECONDS;

    // Fewer than two running racers, or no RankManager, which counts as zero, means there is no
    // one to name as next out.
    const Statistics* last =
        race._raceType == RaceType::Elimination && runningRacers >= 2 ? race.GetLastPlace() : nullptr;
    if (last != nullptr) {
        dangerName.assign(last->racerDetails.racerName);
    } else {
        dangerName.clear();
    }
    // Last place means the rank equals the number still running: with four left, rank 4 warns and
    // rank 3 does not.
    lastPlaceWarning = race._raceType == RaceType::LapKnockout && race.raceStarted && running &&
                       runningRacers >= 2 && player.rank == runningRacers;
    // The current lap counts: of three laps, lap 1 leaves 3 and lap 3 leaves 1. The outer max
    // keeps a running player at 1 even if the lap counter passes the total.
    lapsLeft = running ? std::max(1, race.totalLaps - std::max(1, player.lap) + 1) : 0;
    if (race._raceType == RaceType::SpeedTrap) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%d km/h", engine::Mathf::RoundToInt(player.speedRecord));
        trapTotalText.assign(buffer);
    } else {
        trapTotalText.clear();
    }
}

}  // namespace game

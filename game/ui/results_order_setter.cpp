#include "game/ui/results_order_setter.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/progression/gui_manager.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/race_texts.h"
#include "game/race/statistics.h"

namespace game {

namespace {

// Finished racers by the order they crossed the line, then those still driving by position, then the
// racers knocked out; a racer's rank already follows that order, the flags make it hold between counts.
bool Before(const Statistics* a, const Statistics* b) {
    if (a->knockedOut != b->knockedOut) return b->knockedOut;
    if (a->finishedRace != b->finishedRace) return a->finishedRace;
    if (a->finishedRace && a->totalTimeCounter != b->totalTimeCounter)
        return a->totalTimeCounter < b->totalTimeCounter;
    const int ra = a->rank > 0 ? a->rank : 1000;
    const int rb = b->rank > 0 ? b->rank : 1000;
    return ra < rb;
}

void SetText(engine::Text* text, const std::string& value, engine::Color color) {
    if (text == nullptr) return;
    text->text = value;
    text->color = color;
}

}  // namespace

void ResultsOrderSetter::OnCreate() { racers_.reserve(16); }

void ResultsOrderSetter::OnEnable() {
    GuiManager::OnEndGame.Add<&ResultsOrderSetter::Fill>(this);
    RaceEvents::OnStandingsChanged.Add<&ResultsOrderSetter::MakeRoomForTheField>(this);
}

void ResultsOrderSetter::OnDisable() {
    GuiManager::OnEndGame.Remove<&ResultsOrderSetter::Fill>(this);
    RaceEvents::OnStandingsChanged.Remove<&ResultsOrderSetter::MakeRoomForTheField>(this);
}

// The field is known once the cars are on the grid: the list is given its room then, so that filling
// the rows at the finish does not grow it. Until the race ends the list is not read.
void ResultsOrderSetter::MakeRoomForTheField() {
    if (finishedShown_ >= 0) return;
    racers_.clear();
    GetScene().FindComponents<Statistics>(racers_, true);
}

void ResultsOrderSetter::Fill(int, int) {
    FillRows();
    const RaceManager* race = RaceManager::instance;
    const Statistics* player = race != nullptr && race->playerClone != nullptr
                                   ? race->playerClone->GetComponent<Statistics>()
                                   : nullptr;
    // A racer's best lap is timed by its own lap clock in every mode, a countdown race's too.
    if (bestLap == nullptr) return;
    // Written into the label's own text, which keeps its room.
    std::string& line = bestLap->text;
    line.assign(RaceTexts::Sentence(SentenceId::RESULTS_BEST_LAP, "Best lap")).append("  ");
    if (player != nullptr && player->bestLapCounter > 0.0f) {
        char time[32];
        line.append(time, static_cast<std::size_t>(RaceManager::FormatTime(player->bestLapCounter, time,
                                                                           static_cast<int>(sizeof time))));
    } else {
        line.append("--:--:--");
    }
}

// Only a change in who has finished refreshes the rows: the frame itself builds no text.
void ResultsOrderSetter::OnFrame() {
    if (finishedShown_ < 0 || CountFinished() == finishedShown_) return;
    FillRows();
}

int ResultsOrderSetter::CountFinished() const {
    return static_cast<int>(
        std::count_if(racers_.begin(), racers_.end(), [](const Statistics* s) { return s->finishedRace; }));
}

void ResultsOrderSetter::FillRows() {
    racers_.clear();
    GetScene().FindComponents<Statistics>(racers_, true);
    // A binary insertion sort: stable like std::stable_sort, without its buffer, and the list is short.
    for (auto it = racers_.begin(); it != racers_.end(); ++it)
        std::rotate(std::upper_bound(racers_.begin(), it, *it, Before), it, it + 1);
    finishedShown_ = CountFinished();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (i >= racers_.size()) {
            SetText(row.place, "", textColor);
            SetText(row.name, "", textColor);
            SetText(row.time, "", textColor);
            continue;
        }
        const Statistics& s = *racers_[i];
        const engine::Color color = s.Object().CompareTag("Player") ? playerColor
                                    : s.knockedOut                  ? outColor
                                                                    : textColor;
        SetText(row.place, std::to_string(i + 1), dimColor);
        SetText(row.name, s.racerDetails.racerName, color);
        // Still driving: no time yet; knocked out: none to come (the row's colour says which).
        const std::string time = s.finishedRace ? RaceManager::FormatTime(s.totalTimeCounter)
                                 : s.knockedOut ? "--"
                                                : "--:--:--";
        SetText(row.time, time, s.finishedRace ? textColor : dimColor);
    }
}

}  // namespace game

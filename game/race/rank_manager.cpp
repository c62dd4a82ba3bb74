#include "game/race/rank_manager.h"

#include <algorithm>

#include "engine/scene.h"
#include "game/race/progress_tracker.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"

namespace game {

void RankManager::OnCreate() {
    instance = this;
    racerStats.reserve(16);
    found_.reserve(16);
}

void RankManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RankManager::OnStart() {
    InvokeRepeating([this] { SetCarRank(); }, FIRST_RANK_DELAY, RANK_INTERVAL);
}

void RankManager::RefreshRacerCount() {
    found_.clear();
    GetScene().FindComponents<Statistics>(found_, true);
    totalRacers = static_cast<int>(found_.size());
    for (Statistics* stats : found_) {
        ProgressTracker* tracker = stats->GetComponent<ProgressTracker>();
        if (tracker == nullptr) continue;
        const auto listed = std::find(racerStats.begin(), racerStats.end(), tracker);
        if (!stats->knockedOut && listed == racerStats.end()) {
            racerStats.push_back(tracker);
        } else if (stats->knockedOut && listed != racerStats.end()) {
            racerStats.erase(listed);
        }
    }
    if (static_cast<int>(racerRanks.size()) > totalRacers)
        racerRanks.resize(static_cast<std::size_t>(totalRacers));
    currentRacers = static_cast<int>(racerStats.size());
}

void RankManager::OnFrame() { SortRacers(); }

void RankManager::SortRacers() {
    const int count = std::min(currentRacers, static_cast<int>(racerRanks.size()));
    for (int i = 0; i < count; ++i) {
        ProgressTracker* tracker = racerStats[static_cast<std::size_t>(i)];
        const Statistics* stats = tracker->_statistics;
        Ranker& record = racerRanks[static_cast<std::size_t>(i)];
        record.racer = &tracker->Object();
        const float rank = stats != nullptr ? static_cast<float>(stats->rank) : 0.0f;
        // Less than the 0.01 resolution of the completion: equal completions keep the current order.
        record.raceCompletion = tracker->raceCompletion - rank / 10000.0f;
        record.speedRecord = stats != nullptr ? stats->speedRecord : 0.0f;
    }
    const bool bySpeed =
        RaceManager::instance != nullptr && RaceManager::instance->_raceType == RaceType::SpeedTrap;
    auto key = [bySpeed](const Ranker& r) { return bySpeed ? r.speedRecord : r.raceCompletion; };
    // Largest key first; a stable order keeps racers with equal keys where they were. Only the records of
    // the racers still running take part: the records beyond hold knocked-out racers' last values and
    // must not push a running racer out of the last running place.
    // Insertion sort: stable, allocation-free and quick for a grid of a few cars.
    for (int i = 1; i < count; ++i) {
        const Ranker moving = racerRanks[static_cast<std::size_t>(i)];
        int j = i - 1;
        while (j >= 0 && key(racerRanks[static_cast<std::size_t>(j)]) < key(moving)) {
            racerRanks[static_cast<std::size_t>(j + 1)] = racerRanks[static_cast<std::size_t>(j)];
            --j;
        }
        racerRanks[static_cast<std::size_t>(j + 1)] = moving;
    }
}

void RankManager::SetCarRank() {
    const int count = std::min(currentRacers, static_cast<int>(racerRanks.size()));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* racer = racerRanks[static_cast<std::size_t>(i)].racer;
        if (racer == nullptr) continue;
        if (Statistics* stats = racer->GetComponent<Statistics>()) stats->rank = i + 1;
    }
}

}  // namespace game

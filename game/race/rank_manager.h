#pragma once
// The running order. Every frame the racers still running are sorted by how much of the race they have
// covered (by the speed summed at the traps in a speed-trap race); every half second their positions
// are written back to them.

#include <vector>

#include "engine/component.h"
#include "engine/static_state.h"

namespace game {

class ProgressTracker;
class Statistics;

struct Ranker {
    engine::SceneObject* racer = nullptr;
    float raceCompletion = 0.0f;
    float speedRecord = 0.0f;
};

class RankManager : public engine::Component {
public:
    static inline RankManager* instance = nullptr;

    static constexpr int INITIAL_RECORDS = 100;
    static constexpr float FIRST_RANK_DELAY = 0.1f;  // seconds after start
    static constexpr float RANK_INTERVAL = 0.5f;     // seconds of game time

    std::vector<Ranker> racerRanks = std::vector<Ranker>(INITIAL_RECORDS);
    std::vector<ProgressTracker*> racerStats;
    int totalRacers = 0;
    int currentRacers = 0;
    bool rankTaskEnded = false;  // kept for the scene data, not read

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void RefreshRacerCount();
    void SetCarRank();
    // The per-frame ordering, public so the order can be checked without waiting for a frame.
    void SortRacers();

private:
    std::vector<Statistics*> found_;  // the scene's racers, searched again after each knock-out
};

inline const engine::StaticState::Registrar rankManagerReset("RankManager",
                                                             [] { RankManager::instance = nullptr; });

}  // namespace game

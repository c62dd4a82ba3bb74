#pragma once
// A lap-by-lap account of a headless race: how often the racers were put back on the circuit, the
// penalties they took (a second without throttle for running into the back of a car, the player's ghost
// penalty after a hit on the layer "CarCollision"), and how often they came together with another car or
// met a wall. Each happening counts in the lap its racer was driving; nothing counts before "GO!" or
// after the racer's finish. It only listens to what the race and the cars announce, so the race runs
// exactly as it does without it.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {
class RaceManager;
class Statistics;
}  // namespace game

namespace app {

struct LapCounts {
    int respawns = 0;
    int rearEndPenalties = 0;
    int ghostPenalties = 0;
    // Two cars coming together after a frame apart: once a pair for the field, once for each car of it.
    int carContacts = 0;
    int wallContacts = 0;  // a car meeting the walls after a frame clear of them

    LapCounts& operator+=(const LapCounts& other);
};

class LapReport {
public:
    LapReport();
    LapReport(const LapReport&) = delete;
    LapReport& operator=(const LapReport&) = delete;
    ~LapReport();

    // Called after every frame; from "GO!" on it keeps account of the racers of the running race.
    void Sample();
    // Keeps account of these racers from now on (in this order in the report), over `laps` laps at least.
    void Watch(const std::vector<const game::Statistics*>& racers, int laps);

    // Lap `lap` (from 1) over the whole field; all zero for a lap nobody drove.
    LapCounts FieldLap(int lap) const;
    // The racer's whole race; all zero for a racer not watched.
    LapCounts RacerTotal(const game::Statistics& racer) const;
    int Laps() const { return static_cast<int>(field_.size()); }
    // Markdown tables: the field lap by lap and in all, then each racer's totals.
    std::string Format() const;

    void RacerRespawned(const engine::SceneObject& racer);
    void ContactBegan(const engine::SceneObject& car, const engine::SceneObject& other);
    void ContactEnded(const engine::SceneObject& car, const engine::SceneObject& other);
    void RearEndPenalty(const engine::SceneObject& car);
    void GhostPenalty(const engine::SceneObject& car);

private:
    // A car's contact with something it meets through several colliders at once (the car's body and
    // cabin boxes, the wall's pieces): one contact from the first touch until a frame without any.
    struct Touching {
        int pairs = 0;          // collider pairs touching now
        double clearAt = -1.0;  // game time the last of them ended
        bool Begin();           // true when this starts a contact
        void End();
    };
    struct Racer {
        const game::Statistics* stats = nullptr;
        std::string name;
        LapCounts total;
        Touching walls;
        std::vector<Touching> cars;  // by the other racer's index
        // A rear-end hit is felt through each pair of boxes touching: one throttle cut a step.
        double rearEndAt = -1.0;
    };

    int IndexOf(const engine::SceneObject& car) const;
    // What `racer` keeps of its contact with `other` (a wall, a racing car), or null.
    Touching* TouchingOf(Racer& racer, const engine::SceneObject& other, int& otherIndex);
    // The racer's current lap counts (with its index in `racer`), or null when it is not racing.
    LapCounts* Counting(const engine::SceneObject& car, int& racer);
    LapCounts& FieldAt(int lap);

    std::vector<Racer> racers_;
    std::vector<LapCounts> field_;  // laps from 1
    const game::RaceManager* race_ = nullptr;
};

}  // namespace app

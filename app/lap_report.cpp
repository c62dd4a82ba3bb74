/*
 * Turns what the race and the cars announce into two sets of counts: one per lap over the whole
 * field, one per racer over its whole race. The constructor signs the handlers up, but
 * announcements match no racer until Sample or Watch has filled the list. The counting handlers
 * ask Counting for the current lap's entry, get null when nothing should count, and otherwise add
 * to the racer's total as well. Contacts first pass through a Touching, which joins overlapping
 * collider pairs into one contact. Format only reads the result.
 */
#include "app/lap_report.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/layers.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/vehicle/car_collisions.h"
#include "game/vehicle/collision_penalty.h"

namespace app {
namespace {

bool OnLayer(const engine::SceneObject& object, const char* layer) {
    return object.Layer() == engine::Layers::NameToLayer(layer);
}

// The lap test also protects the indexing: FieldAt uses entry lap - 1, so a lap of 0 must not get
// through.
bool Racing(const game::Statistics& racer) {
    return racer.lap >= 1 && !racer.finishedRace && !racer.knockedOut;
}

std::string Row(const std::string& label, const LapCounts& c) {
    return fmt::format("| {} | {} | {} | {} | {} | {} |\n", label, c.respawns, c.rearEndPenalties,
                       c.ghostPenalties, c.carContacts, c.wallContacts);
}

// The six columns stand in the order Row writes them, so a new one has to go into the heading, the
// separator line and Row together.
std::string Header(const char* first) {
    return fmt::format(
        "| {} | respawns | rear-end penalties | CarCollision penalties | car-to-car contacts | "
        "wall contacts |\n|---|---|---|---|---|---|\n",
        first);
}

}  // namespace

// Format sums its "all" row through this operator, so a count left out here would stay 0 in that
// row.
LapCounts& LapCounts::operator+=(const LapCounts& other) {
    respawns += other.respawns;
    rearEndPenalties += other.rearEndPenalties;
    ghostPenalties += other.ghostPenalties;
    carContacts += other.carContacts;
    wallContacts += other.wallContacts;
    return *this;
}

// The handlers are bound to this object's address, which is why the class cannot be copied and why
// the destructor has to remove the same five.
LapReport::LapReport() {
    game::RaceEvents::OnRacerRespawned.Add<&LapReport::RacerRespawned>(this);
    game::CarCollisions::OnContactBegan.Add<&LapReport::ContactBegan>(this);
    game::CarCollisions::OnContactEnded.Add<&LapReport::ContactEnded>(this);
    game::CarCollisions::OnRearEndPenalty.Add<&LapReport::RearEndPenalty>(this);
    game::CollisionPenalty::OnPenaltyStarted.Add<&LapReport::GhostPenalty>(this);
}

LapReport::~LapReport() {
    game::RaceEvents::OnRacerRespawned.Remove<&LapReport::RacerRespawned>(this);
    game::CarCollisions::OnContactBegan.Remove<&LapReport::ContactBegan>(this);
    game::CarCollisions::OnContactEnded.Remove<&LapReport::ContactEnded>(this);
    game::CarCollisions::OnRearEndPenalty.Remove<&LapReport::RearEndPenalty>(this);
    game::CollisionPenalty::OnPenaltyStarted.Remove<&LapReport::GhostPenalty>(this);
}

void LapReport::Sample() {
    const game::RaceManager* manager = game::RaceManager::instance;
    // race_ is also the latch: once set it is not cleared, so the report stays with the first
    // started race it sees.
    if (race_ != nullptr || manager == nullptr || !manager->raceStarted) return;
    race_ = manager;
    std::vector<game::Statistics*> found;
    engine::SceneManager::Active().FindComponents<game::Statistics>(found, true);
    Watch({found.begin(), found.end()}, manager->totalLaps);
}

// Starts afresh, dropping the totals, open contacts and laps of an earlier list. The racers are
// held by pointer and not owned.
void LapReport::Watch(const std::vector<const game::Statistics*>& racers, int laps) {
    racers_.clear();
    for (const game::Statistics* racer : racers) {
        Racer& added = racers_.emplace_back();
        added.stats = racer;
        added.name = racer->racerDetails.racerName;
        // One slot for each listed racer, so whatever index IndexOf finds fits without a further
        // check.
        added.cars.resize(racers.size());
    }
    field_.assign(static_cast<std::size_t>(std::max(laps, 0)), LapCounts{});
}

bool LapReport::Touching::Begin() {
    // With two box pairs, the first Begin finds pairs at 0 and returns true, the second finds 1
    // and returns false. After both have ended at time t, a Begin still at t returns false,
    // because the contact never had a moment apart; at a later time it returns true.
    const bool fresh = pairs == 0 && clearAt != engine::Time::GameTime();
    ++pairs;
    return fresh;
}

void LapReport::Touching::End() {
    // An end whose begin was not seen, say for cars already touching when Watch built the list,
    // leaves 0. At -1 the next Begin would not see a new contact.
    pairs = std::max(0, pairs - 1);
    if (pairs == 0) clearAt = engine::Time::GameTime();
}

// Matches by the object's address, not by name, and gives -1 for anything not listed.
int LapReport::IndexOf(const engine::SceneObject& car) const {
    for (std::size_t i = 0; i < racers_.size(); ++i)
        if (&racers_[i].stats->Object() == &car) return static_cast<int>(i);
    return -1;
}

// The returned pointer leads into field_, which FieldAt may reallocate, so use it before asking
// for another lap.
LapCounts* LapReport::Counting(const engine::SceneObject& car, int& racer) {
    // Once the race scene has gone, its racers have gone with it.
    if (race_ != nullptr && game::RaceManager::instance != race_) return nullptr;
    racer = IndexOf(car);
    if (racer < 0 || !Racing(*racers_[racer].stats)) return nullptr;
    return &FieldAt(racers_[racer].stats->lap);
}

// Needs lap >= 1, which Racing ensures. With 3 entries and lap 5, the list grows to 5 and entry 4
// is returned; the skipped lap 4 stays at zero.
LapCounts& LapReport::FieldAt(int lap) {
    // A race without a lap count (infinite laps) runs on past the laps it was given.
    if (static_cast<int>(field_.size()) < lap) field_.resize(lap);
    return field_[lap - 1];
}

void LapReport::RacerRespawned(const engine::SceneObject& racer) {
    int index = -1;
    if (LapCounts* lap = Counting(racer, index)) {
        ++lap->respawns;
        ++racers_[index].total.respawns;
    }
}

void LapReport::RearEndPenalty(const engine::SceneObject& car) {
    int index = -1;
    LapCounts* lap = Counting(car, index);
    // The null test must come first: without a listed racer, index may still be -1. The time test
    // then lets one penalty per racer through for each game time.
    if (lap == nullptr || racers_[index].rearEndAt == engine::Time::GameTime()) return;
    racers_[index].rearEndAt = engine::Time::GameTime();
    ++lap->rearEndPenalties;
    ++racers_[index].total.rearEndPenalties;
}

void LapReport::GhostPenalty(const engine::SceneObject& car) {
    int index = -1;
    if (LapCounts* lap = Counting(car, index)) {
        ++lap->ghostPenalties;
        ++racers_[index].total.ghostPenalties;
    }
}

LapReport::Touching* LapReport::TouchingOf(Racer& racer, const engine::SceneObject& other, int& otherIndex) {
    otherIndex = IndexOf(other);
    // All wall pieces share one Touching, so sliding from one piece to the next without a gap is
    // still one contact.
    if (OnLayer(other, "Boundaries")) return &racer.walls;
    if (OnLayer(other, "Vehicle") && otherIndex >= 0) return &racer.cars[otherIndex];
    return nullptr;
}

// Both cars of a pair hear of their contact: the field counts it once, from the racing car listed first.
void LapReport::ContactBegan(const engine::SceneObject& car, const engine::SceneObject& other) {
    const int index = IndexOf(car);
    if (index < 0) return;
    int otherIndex = -1;
    Touching* touching = TouchingOf(racers_[index], other, otherIndex);
    // Kept up to date after the finish too, so the counts stay right for a car still racing beside.
    if (touching == nullptr || !touching->Begin()) return;
    int racing = -1;
    LapCounts* lap = Counting(car, racing);
    if (lap == nullptr) return;
    Racer& racer = racers_[index];
    // The address tells a wall from a car; only past this branch is otherIndex sure to be a valid
    // index.
    if (touching == &racer.walls) {
        ++lap->wallContacts;
        ++racer.total.wallContacts;
        return;
    }
    ++racer.total.carContacts;
    // If cars 0 and 2 touch while both race, car 0 adds to the field (0 < 2) and car 2 only to its
    // own total. If car 0 has finished, its call stops at Counting, and car 2 adds to the field
    // instead.
    if (index < otherIndex || !Racing(*racers_[otherIndex].stats)) ++lap->carContacts;
}

void LapReport::ContactEnded(const engine::SceneObject& car, const engine::SceneObject& other) {
    const int index = IndexOf(car);
    if (index < 0) return;
    int otherIndex = -1;
    // There is no test for racing here: a pair begun before the finish must still be taken off
    // after it.
    if (Touching* touching = TouchingOf(racers_[index], other, otherIndex)) touching->End();
}

LapCounts LapReport::FieldLap(int lap) const {
    return lap >= 1 && lap <= Laps() ? field_[lap - 1] : LapCounts{};
}

LapCounts LapReport::RacerTotal(const game::Statistics& racer) const {
    for (const Racer& r : racers_)
        if (r.stats == &racer) return r.total;
    return {};
}

std::string LapReport::Format() const {
    std::string out = Header("lap");
    LapCounts all;
    for (int lap = 1; lap <= Laps(); ++lap) {
        out += Row(std::to_string(lap), FieldLap(lap));
        all += FieldLap(lap);
    }
    out += Row("all", all);
    out += "\n" + Header("racer");
    // These rows need not add up to "all": one contact between two racing cars is 1 there but 1 in
    // each car's row.
    for (const Racer& racer : racers_) out += Row(racer.name, racer.total);
    return out;
}

}  // namespace app

#include "engine/routine_scheduler.h"

#include <algorithm>
#include <vector>

#include "engine/time.h"

namespace engine::RoutineScheduler {
namespace {

// A running routine, with what its innermost routine waits for as of its last resume: routines only move
// on when resumed, so the passes decide on these bytes instead of reading every routine's frame twice a
// frame.
struct Entry {
    RoutineHandle id;
    const Component* owner;
    Routine::Handle root;
    bool stopped = false;
    bool done = false;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::int64_t suspendFrame = 0;
};

// Room for the routines a race runs at once, so that starting one in a race does not grow the lists.
constexpr std::size_t RESERVED_ENTRIES = 256;

std::vector<Entry> Reserved() {
    std::vector<Entry> list;
    list.reserve(RESERVED_ENTRIES);
    return list;
}

std::vector<Entry> entries = Reserved();
std::vector<Entry> started = Reserved();  // started during a pass; joined after it
RoutineHandle nextId = 1;
RoutineHandle runningId = 0;
bool passing = false;

Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Takes down what the entry's innermost routine now waits for.
void Note(Entry& e) {
    e.done = e.root.done();
    if (e.done) return;
    const Routine::promise_type& p = Innermost(e.root).promise();
    e.wait = p.wait;
    e.wakeAt = p.wakeAt;
    e.suspendFrame = p.suspendFrame;
}

bool IsDue(const Entry& e, bool endOfFrame) {
    if (endOfFrame) return e.wait == WaitKind::EndOfFrame;
    if (e.wait == WaitKind::EndOfFrame || e.wait == WaitKind::Child) return false;
    if (Time::FrameCount() <= e.suspendFrame) return false;
    switch (e.wait) {
        case WaitKind::GameTime:
            return Time::GameTime() >= e.wakeAt - 1e-9;
        case WaitKind::RealTime:
            return Time::RealTime() >= e.wakeAt - 1e-9;
        case WaitKind::Until: {
            const Routine::promise_type& p = Innermost(e.root).promise();
            return !p.until || p.until();
        }
        default:
            return true;
    }
}

// Resumes the innermost routine of an entry; when a nested routine ends, its parent continues at once.
void Step(Entry& e, bool endOfFrame) {
    if (e.done || !IsDue(e, endOfFrame)) return;
    Routine::Handle h = Innermost(e.root);
    runningId = e.id;
    h.resume();
    while (!e.stopped && h.done() && h.promise().parent) {
        Routine::Handle parent = h.promise().parent;
        parent.promise().child = nullptr;
        parent.resume();  // destroys the finished child with its awaiter
        h = parent;
    }
    runningId = 0;
    Note(e);
}

void Destroy(Entry& e) {
    if (e.root) e.root.destroy();
    e.root = nullptr;
}

void Compact(std::vector<Entry>& list) {
    for (Entry& e : list)
        if (e.stopped || (e.root && e.done)) Destroy(e);
    std::erase_if(list, [](const Entry& e) { return !e.root; });
}

void Pass(bool endOfFrame) {
    passing = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].stopped) Step(entries[i], endOfFrame);
    }
    passing = false;
    Compact(entries);
    Compact(started);
    entries.insert(entries.end(), started.begin(), started.end());
    started.clear();
}

}  // namespace

RoutineHandle Start(Component& owner, Routine::Handle routine) {
    if (!routine) return 0;
    Entry e{nextId++, &owner, routine};
    RoutineHandle outer = runningId;
    runningId = e.id;
    routine.resume();  // runs up to its first wait
    runningId = outer;
    if (routine.done()) {
        routine.destroy();
        return e.id;
    }
    Note(e);
    (passing ? started : entries).push_back(e);
    return e.id;
}

void Stop(RoutineHandle handle) {
    for (auto* list : {&entries, &started})
        for (Entry& e : *list)
            if (e.id == handle) e.stopped = true;
    if (!passing && runningId == 0) {
        Compact(entries);
    }
}

void StopAll(const Component& owner) {
    for (auto* list : {&entries, &started})
        for (Entry& e : *list)
            if (e.owner == &owner) e.stopped = true;
    if (!passing && runningId == 0) Compact(entries);
}

bool IsRunning(RoutineHandle handle) {
    for (auto* list : {&entries, &started})
        for (const Entry& e : *list)
            if (e.id == handle && !e.stopped && e.root && !e.root.done()) return true;
    return false;
}

void ResumeFrameWaits() { Pass(false); }
void ResumeEndOfFrame() { Pass(true); }

int Count() {
    int n = 0;
    for (auto* list : {&entries, &started})
        for (const Entry& e : *list)
            if (!e.stopped && e.root && !e.root.done()) ++n;
    return n;
}

void Reset() {
    for (Entry& e : entries) Destroy(e);
    for (Entry& e : started) Destroy(e);
    entries.clear();
    started.clear();
    runningId = 0;
    passing = false;
}

}  // namespace engine::RoutineScheduler

#pragma once
// A multicast event. A subscriber added twice is called twice; Remove takes away the most recent
// matching registration; raising with no subscriber does nothing. Handlers may add or remove
// subscribers while a raise walks the list: one added is heard from the next raise on, one removed is
// not called again, not even later in the same raise (its object may be gone).
//
// Raising allocates nothing (a crash sound is raised on every contact of a race): the list is walked in
// place by index. While a raise is under way the list never moves: additions wait in a side list and
// removals only mark the entry; both are settled when the outermost raise ends.
//
// Subscriptions are identified by (instance, member function) or by a free function, so a component
// removes exactly its own registration in OnDisable:
//     GameEventsManager::OnPause.Add<&RaceUI::HandlePause>(this);
//     GameEventsManager::OnPause.Remove<&RaceUI::HandlePause>(this);
// Callables (lambdas) are identified by an owner key chosen by the caller.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    // Room for a few subscribers from the start: a widget's event is first subscribed to when its panel
    // first shows, which may be in the middle of a race, and its handful of listeners then need no room.
    Event() { subscribers_.reserve(INITIAL_ROOM); }

    template <auto Method, class T>
    void Add(T* instance) {
        Push({instance, &MemberThunk<Method, T>, {}});
    }
    template <auto Method, class T>
    void Remove(T* instance) {
        RemoveLast(instance, &MemberThunk<Method, T>);
    }

    void Add(void (*function)(Args...)) { Push({reinterpret_cast<void*>(function), &FreeThunk, {}}); }
    void Remove(void (*function)(Args...)) { RemoveLast(reinterpret_cast<void*>(function), &FreeThunk); }

    void Add(const void* owner, std::function<void(Args...)> callable) {
        Push({const_cast<void*>(owner), nullptr, std::move(callable)});
    }
    void Remove(const void* owner) { RemoveLast(const_cast<void*>(owner), nullptr); }

    void Raise(Args... args) const {
        if (subscribers_.empty()) return;
        const RaiseScope scope(*this);
        // The count is read once: entries added meanwhile wait in `added_` anyway.
        const std::size_t count = subscribers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Subscriber& s = subscribers_[i];
            if (s.removed) continue;
            if (s.thunk != nullptr) {
                s.thunk(s.target, args...);
            } else {
                s.callable(args...);
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Empty() const { return Count() == 0; }
    std::size_t Count() const {
        const auto live = [](const Subscriber& s) { return !s.removed; };
        return static_cast<std::size_t>(std::count_if(subscribers_.begin(), subscribers_.end(), live) +
                                        std::count_if(added_.begin(), added_.end(), live));
    }
    void Clear() {
        if (raising_ == 0) {
            subscribers_.clear();
            added_.clear();
            return;
        }
        for (Subscriber& s : subscribers_) s.removed = true;
        for (Subscriber& s : added_) s.removed = true;
        pendingRemovals_ = true;
    }

private:
    static constexpr std::size_t INITIAL_ROOM = 4;
    using Thunk = void (*)(void*, Args...);
    struct Subscriber {
        void* target;
        Thunk thunk;  // nullptr for owner-keyed callables
        std::function<void(Args...)> callable;
        bool removed = false;
    };

    // Settles the list when the outermost raise ends, even if a handler throws.
    struct RaiseScope {
        const Event& event;
        explicit RaiseScope(const Event& e) : event(e) { ++event.raising_; }
        ~RaiseScope() {
            if (--event.raising_ == 0) event.Settle();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
    };

    template <auto Method, class T>
    static void MemberThunk(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }
    static void FreeThunk(void* target, Args... args) {
        reinterpret_cast<void (*)(Args...)>(target)(args...);
    }

    void Push(Subscriber subscriber) {
        (raising_ > 0 ? added_ : subscribers_).push_back(std::move(subscriber));
    }

    // The most recent registration is the last live one of the side list, else of the main list.
    void RemoveLast(void* target, Thunk thunk) {
        if (MarkLast(added_, target, thunk) || MarkLast(subscribers_, target, thunk)) Settle();
    }
    bool MarkLast(std::vector<Subscriber>& list, void* target, Thunk thunk) {
        for (std::size_t i = list.size(); i-- > 0;) {
            Subscriber& s = list[i];
            if (!s.removed && s.target == target && s.thunk == thunk) {
                s.removed = true;
                pendingRemovals_ = true;
                return true;
            }
        }
        return false;
    }

    // Outside a raise: marked entries go (a callable removed while it ran is destroyed only now) and the
    // additions join the list, in the order they were made.
    void Settle() const {
        if (raising_ > 0) return;
        if (pendingRemovals_) {
            const auto gone = [](const Subscriber& s) { return s.removed; };
            subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(), gone),
                               subscribers_.end());
            added_.erase(std::remove_if(added_.begin(), added_.end(), gone), added_.end());
            pendingRemovals_ = false;
        }
        for (Subscriber& s : added_) subscribers_.push_back(std::move(s));
        added_.clear();
    }

    // Raise is const to its callers, but settles the list it walked.
    mutable std::vector<Subscriber> subscribers_;
    mutable std::vector<Subscriber> added_;
    mutable int raising_ = 0;
    mutable bool pendingRemovals_ = false;
};

}  // namespace engine

#pragma once
// A multicast event. A subscriber added twice is called twice; Remove takes away the most recent
// matching registration; raising with no subscriber does nothing; a raise walks the list as it was
// when the raise began, so handlers may add or remove subscribers safely.
//
// Subscriptions are identified by (instance, member function) or by a free function, so a component
// removes exactly its own registration in OnDisable:
//     GameEventsManager::OnPause.Add<&RaceUI::HandlePause>(this);
//     GameEventsManager::OnPause.Remove<&RaceUI::HandlePause>(this);
// Callables (lambdas) are identified by an owner key chosen by the caller.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    template <auto Method, class T>
    void Add(T* instance) {
        subscribers_.push_back({instance, &MemberThunk<Method, T>, {}});
    }
    template <auto Method, class T>
    void Remove(T* instance) {
        RemoveLast(instance, &MemberThunk<Method, T>);
    }

    void Add(void (*function)(Args...)) { subscribers_.push_back({reinterpret_cast<void*>(function), &FreeThunk, {}}); }
    void Remove(void (*function)(Args...)) { RemoveLast(reinterpret_cast<void*>(function), &FreeThunk); }

    void Add(const void* owner, std::function<void(Args...)> callable) {
        subscribers_.push_back({const_cast<void*>(owner), nullptr, std::move(callable)});
    }
    void Remove(const void* owner) { RemoveLast(const_cast<void*>(owner), nullptr); }

    void Raise(Args... args) const {
        if (subscribers_.empty()) return;
        // Snapshot: handlers may change the list while we walk it.
        const std::vector<Subscriber> snapshot = subscribers_;
        for (const Subscriber& s : snapshot) {
            if (s.thunk != nullptr) {
                s.thunk(s.target, args...);
            } else {
                s.callable(args...);
            }
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Empty() const { return subscribers_.empty(); }
    std::size_t Count() const { return subscribers_.size(); }
    void Clear() { subscribers_.clear(); }

private:
    using Thunk = void (*)(void*, Args...);
    struct Subscriber {
        void* target;
        Thunk thunk;  // nullptr for owner-keyed callables
        std::function<void(Args...)> callable;
    };

    template <auto Method, class T>
    static void MemberThunk(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }
    static void FreeThunk(void* target, Args... args) {
        reinterpret_cast<void (*)(Args...)>(target)(args...);
    }

    void RemoveLast(void* target, Thunk thunk) {
        for (std::size_t i = subscribers_.size(); i-- > 0;) {
            if (subscribers_[i].target == target && subscribers_[i].thunk == thunk) {
                subscribers_.erase(subscribers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::vector<Subscriber> subscribers_;
};

}  // namespace engine

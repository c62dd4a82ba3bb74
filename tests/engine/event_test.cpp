#include "engine/event.h"

#include <gtest/gtest.h>

#include <vector>

#include "allocation_counter.h"

using engine::Event;

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    void Hear(int v) { calls->push_back(id * 100 + v); }
    void Other(int v) { calls->push_back(-v); }
};

std::vector<int> freeCalls;
void FreeHandler(int v) { freeCalls.push_back(v); }

TEST(EventTest, MulticastAddRemoveSemantics) {
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    Event<int> e;
    e.Raise(5);  // nobody listens: nothing happens
    e.Add<&Listener::Hear>(&a);
    e.Add<&Listener::Hear>(&b);
    e.Add<&Listener::Hear>(&a);  // twice: called twice
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{101, 201, 101}));

    calls.clear();
    e.Remove<&Listener::Hear>(&a);  // takes the last registration of a
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{102, 202}));

    calls.clear();
    e.Remove<&Listener::Other>(&b);  // same instance, other method: not a match
    e.Remove<&Listener::Hear>(&b);
    e.Remove<&Listener::Hear>(&b);  // no longer there: harmless
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{103}));
}

TEST(EventTest, FreeFunctionsAndOwnerKeyedCallables) {
    freeCalls.clear();
    Event<int> e;
    int owner = 0, seen = 0;
    e.Add(&FreeHandler);
    e.Add(&owner, [&](int v) { seen += v; });
    e.Raise(4);
    e.Remove(&FreeHandler);
    e.Remove(&owner);
    e.Raise(9);
    EXPECT_EQ(freeCalls, (std::vector<int>{4}));
    EXPECT_EQ(seen, 4);
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, RaiseWalksTheListAsItWasWhenItBegan) {
    Event<> e;
    int first = 0, late = 0;
    int owner = 0, lateOwner = 0;
    e.Add(&owner, [&] {
        ++first;
        e.Remove(&owner);
        e.Add(&lateOwner, [&] { ++late; });
    });
    e.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0) << "added during the raise: heard from the next raise on";
    e.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
}

// A handler that removes another, or removes itself and subscribes again, in the middle of a raise: the
// removed one is not called any more, the one added waits for the next raise, nothing is called twice.
TEST(EventTest, ChangesDuringARaiseAreSafeAndSettleAfterIt) {
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2}, c{&calls, 3};
    Event<int> e;
    int owner = 0;
    e.Add<&Listener::Hear>(&a);
    e.Add(&owner, [&](int v) {
        calls.push_back(v);
        e.Remove<&Listener::Hear>(&b);  // later in the list: skipped from now on
        e.Remove(&owner);               // itself, while it runs
        e.Add<&Listener::Hear>(&c);
        e.Add(&owner, [&](int w) { calls.push_back(-w); });
        EXPECT_EQ(e.Count(), 3u) << "a, c and the new callable";
    });
    e.Add<&Listener::Hear>(&b);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{101, 1}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{102, 302, -2}));
    calls.clear();
    e.Remove(&owner);  // the callable added in the raise is the owner's registration now
    e.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{103, 303}));
}

// A raise inside a raise sees the same list; removals it makes hold for the outer raise too, and the
// list is settled only when the outer one ends.
TEST(EventTest, NestedRaisesAndClearDuringARaise) {
    std::vector<int> calls;
    Listener b{&calls, 2};
    Event<int> e;
    int owner = 0;
    e.Add(&owner, [&](int v) {
        calls.push_back(v);
        if (v == 1) {
            e.Raise(5);
            e.Remove<&Listener::Hear>(&b);
        }
    });
    e.Add<&Listener::Hear>(&b);
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 5, 205}));
    calls.clear();
    e.Add(&calls, [&](int) { e.Clear(); });
    e.Add<&Listener::Hear>(&b);
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<int>{7}));
    EXPECT_TRUE(e.Empty());
    e.Raise(8);
    EXPECT_EQ(calls, (std::vector<int>{7}));
}

TEST(EventTest, RaisingAllocatesNothing) {
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations not counted here";
    int heard = 0;
    Event<int> e;
    for (int i = 0; i < 4; ++i) e.Add(&heard, [&heard](int v) { heard += v; });
    const test_support::AllocationCounter counter;
    for (int i = 0; i < 100; ++i) e.Raise(1);
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(heard, 400);
}

}  // namespace

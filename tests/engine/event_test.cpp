#include "engine/event.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace

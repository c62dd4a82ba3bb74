// The static-state registry: every registered reset runs on ResetAll, once, and a name registered twice
// keeps its first reset (a hub's header included by many files must not reset it many times).

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/static_state.h"

namespace {

int firstResets = 0;
int secondResets = 0;

void ResetFirst() { ++firstResets; }
void ResetSecond() { ++secondResets; }

TEST(StaticState, ResetAllRunsEachRegisteredResetOnceAndKeepsTheFirstOfAName) {
    engine::Log::SetEchoToStderr(false);
    engine::StaticState::Register("StaticStateTest.Hub", &ResetFirst);
    engine::StaticState::Register("StaticStateTest.Hub", &ResetSecond);
    engine::StaticState::Register("StaticStateTest.Empty", nullptr);
    ASSERT_TRUE(engine::StaticState::IsRegistered("StaticStateTest.Hub"));
    EXPECT_FALSE(engine::StaticState::IsRegistered("StaticStateTest.Empty"));

    firstResets = secondResets = 0;
    engine::StaticState::ResetAll();
    engine::StaticState::ResetAll();
    EXPECT_EQ(firstResets, 2);
    EXPECT_EQ(secondResets, 0);
}

}  // namespace

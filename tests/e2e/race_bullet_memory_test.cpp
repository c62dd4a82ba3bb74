// A whole race, from the grid to the finish, in which Bullet never reaches the system allocator: the
// pairs it makes each time a car meets a new piece of track or another car come from its pool.

#include <gtest/gtest.h>

#include "engine/physics/bullet_memory_pool.h"
#include "game/race/race_runner.h"
#include "race/race_fixture.h"

namespace {

class RaceBulletMemory : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
    }
};

TEST_F(RaceBulletMemory, NoBulletBlockComesFromTheSystemAfterTheGrid) {
    if (!engine::BulletMemoryPool::Enabled())
        GTEST_SKIP() << "this build leaves Bullet on the system allocator";
    game::RaceRunSettings settings;
    settings.track = "Canyon";
    settings.opponents = 3;
    settings.laps = 1;
    settings.seed = 3;
    bool gridSet = false;
    engine::BulletMemoryPool::Stats atGrid;
    const game::RaceRunResult result = game::RaceRunner::Run(settings, [&] {
        // The first frame builds the track scene and puts the cars on the grid.
        if (gridSet) return;
        gridSet = true;
        atGrid = engine::BulletMemoryPool::Read();
    });
    ASSERT_TRUE(result.ok) << result.error;
    const engine::BulletMemoryPool::Stats atFinish = engine::BulletMemoryPool::Read();
    EXPECT_GT(atFinish.requests - atGrid.requests, 1000) << "cars met new track pieces all race";
    EXPECT_EQ(atFinish.systemAllocations, atGrid.systemAllocations);
}

}  // namespace

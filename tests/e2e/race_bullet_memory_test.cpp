// A whole race, from the grid to the finish, in which Bullet never reaches the system allocator: the
// pairs it makes each time a car meets a gate or another car come from its pool.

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
    // Each track mesh is one collision object, so a car's pairs with the track last the race; the cars
    // still meet the gates and each other (about 240 blocks in this race).
    EXPECT_GT(atFinish.requests - atGrid.requests, 100) << "cars met gates and each other all race";
    EXPECT_EQ(atFinish.systemAllocations, atGrid.systemAllocations);
}

}  // namespace

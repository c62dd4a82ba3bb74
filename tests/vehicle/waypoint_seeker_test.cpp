// The driving assist: its shared switch and amount, handing them to the car, and the respawn of a car
// that stays pressed against a wall.

#include "game/vehicle/waypoint_seeker.h"

#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "engine/time.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using game::WaypointSeeker;

// File-wide because the respawn hook is a plain function that cannot reach the fixture; SetUp
// zeroes it so that counts do not carry over between tests.
int respawns = 0;
// Takes the place of the respawn hook: it counts the call and checks the collision-free time
// passed in, but leaves the car where it is.
void CountRespawn(engine::SceneObject&, engine::Transform&, float ignoreCollisionTime) {
    ++respawns;
    EXPECT_EQ(ignoreCollisionTime, WaypointSeeker::RESPAWN_IGNORE_COLLISIONS);
}

class WaypointSeekerTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        // The switch, amount and listeners are static and outlive a car, so they are reset on both
        // sides of each test.
        WaypointSeeker::Reset();
        respawns = 0;
        game::RaceLink::respawnRacer = &CountRespawn;
    }
    void TearDown() override {
        WaypointSeeker::Reset();
        VehicleTest::TearDown();
    }

    // Builds a new car and target on each call, so a test calls it once and keeps the reference.
    WaypointSeeker& Seeker() {
        game::ArcadeCar& car = DefaultCar();
        auto& targets = car.Object().AddComponent<FixedTargets>();
        targets.target = &scene().CreateObject("Target").GetTransform();
        return car.Object().AddComponent<WaypointSeeker>();
    }
    engine::SceneObject& Touching(const char* layer) {
        engine::SceneObject& object = scene().CreateObject(layer);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        return object;
    }
    // `seconds` of physics steps in contact with `other`, the first one the contact's start.
    void Press(WaypointSeeker& seeker, engine::SceneObject& other, float seconds) {
        // The contact is handed straight to the seeker without running physics, so the other
        // object needs a layer but no collider.
        engine::Collision collision;
        collision.object = &other;
        // The added half rounds to the nearest step, since the cast alone would drop one when the
        // division lands just under a whole number. With a 0.02 s step, 0.9 s gives 45.
        const int steps = static_cast<int>(seconds / engine::Time::FixedDeltaTime() + 0.5f);
        for (int i = 0; i < steps; ++i) {
            if (i == 0) {
                seeker.OnContactEnter(collision);
            } else {
                seeker.OnContactStay(collision);
            }
        }
    }
    void Release(WaypointSeeker& seeker, engine::SceneObject& other) {
        engine::Collision collision;
        collision.object = &other;
        seeker.OnContactExit(collision);
    }
};

TEST_F(WaypointSeekerTest, TheSwitchReadsOnUntilSetAndEveryWriteIsAnnounced) {
    EXPECT_TRUE(WaypointSeeker::IsEnabled()) << "nothing stored";
    int announced = 0;
    // The listener holds a reference to a local, so it has to be removed before the test returns.
    // The EXPECT checks let a failing test carry on to that removal.
    WaypointSeeker::OnChangeMode.Add(this, [&announced] { ++announced; });
    WaypointSeeker::SetEnabled(false);
    EXPECT_FALSE(WaypointSeeker::IsEnabled());
    EXPECT_EQ(settings.values[WaypointSeeker::KEY], "False");
    WaypointSeeker::SetEnabled(false);
    EXPECT_EQ(announced, 2) << "a write of the same value is announced too";
    WaypointSeeker::OnChangeMode.Remove(this);
}

TEST_F(WaypointSeekerTest, TheAmountComesFromTheSensitivitySettingAndReachesTheCarWhileOn) {
    // Stored before the car is built, because the amount is checked right after creation with no
    // step in between.
    settings.SaveFloat(WaypointSeeker::AMOUNT_KEY, 0.6f);
    WaypointSeeker& seeker = Seeker();
    EXPECT_FLOAT_EQ(WaypointSeeker::helperAmount, 0.6f);
    game::ArcadeCar& car = *seeker.Object().GetComponent<game::ArcadeCar>();
    Step();
    EXPECT_FLOAT_EQ(car.steerAssist, 0.6f);
    // Switched off from the options screen while the car lives: it follows at once.
    WaypointSeeker::SetEnabled(false);
    Step();
    EXPECT_EQ(car.steerAssist, 0.0f);
}

TEST_F(WaypointSeekerTest, WithoutAStoredAmountTheAssistUsesAQuarter) {
    // The returned seeker can be ignored, as the amount is static.
    Seeker();
    EXPECT_FLOAT_EQ(WaypointSeeker::helperAmount, WaypointSeeker::DEFAULT_AMOUNT);
}

TEST_F(WaypointSeekerTest, ASecondAgainstAWallPutsTheCarBack) {
    WaypointSeeker& seeker = Seeker();
    engine::SceneObject& wall = Touching("Boundaries");
    Press(seeker, wall, 0.9f);
    EXPECT_EQ(respawns, 0) << "brushing a wall for under a second";
    // This opens with a second contact start and no end before it, so a start must keep the count:
    // 0.9 s + 0.1 s reaches the full second.
    Press(seeker, wall, 0.1f);
    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(seeker.cTime, 0.0f) << "the count starts again after the respawn";
}

TEST_F(WaypointSeekerTest, ScrapesSeparatedByTheEndOfAContactDoNotAddUp) {
    WaypointSeeker& seeker = Seeker();
    engine::SceneObject& wall = Touching("Boundaries");
    engine::SceneObject& car = Touching("Vehicle");
    Press(seeker, wall, 0.5f);
    Release(seeker, wall);
    // Without the reset in between, 0.5 s + 0.5 s would reach the second and respawn the car.
    Press(seeker, wall, 0.5f);
    EXPECT_EQ(respawns, 0) << "two half-second scrapes";
    // Touching another car does not count towards the wall, but its end resets the count too.
    Press(seeker, car, 2.0f);
    EXPECT_EQ(respawns, 0);
    Release(seeker, car);
    // The earlier 0.5 s on the wall was still counted until the other car's contact ended; had it
    // been kept, 0.5 s + 0.8 s would pass the limit.
    Press(seeker, wall, 0.8f);
    EXPECT_EQ(respawns, 0);
}

}  // namespace
}  // namespace vehicle_test

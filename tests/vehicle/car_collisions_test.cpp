// What a car's contacts do: every new contact is announced as a crash, and only the car that runs into
// the back of another loses its throttle, for a second counted from the first hit.

#include "game/vehicle/car_collisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::Vector3;
using game::CarCollisions;

// The rule compares the direction from the own car to the other with the other's heading, and
// counts a rear-end hit when the angle is within 60 degrees. An offset of (1.5, 4) is about 21
// degrees and counts; (3.5, 2) is about 60.3 and does not. Side by side gives 90 degrees, and both
// the car ahead and the head-on case give 180.
TEST(CarCollisionsRule, OnlyTheCarBehindHasRunIntoTheOther) {
    struct Case {
        const char* what;
        Vector3 own, other, otherForward;
        bool rearEnd;
    };
    const Case cases[] = {
        {"into the back of the car ahead", {0, 0, 0}, {0, 0, 4}, {0, 0, 1}, true},
        {"from behind, slightly to one side", {0, 0, 0}, {1.5f, 0, 4}, {0, 0, 1}, true},
        {"the car ahead, hit from behind", {0, 0, 4}, {0, 0, 0}, {0, 0, 1}, false},
        {"side by side", {0, 0, 0}, {2, 0, 0}, {0, 0, 1}, false},
        {"head-on", {0, 0, 0}, {0, 0, 4}, {0, 0, -1}, false},
        {"just outside 60 degrees", {0, 0, 0}, {3.5f, 0, 2}, {0, 0, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarCollisions::IsRearEnd(c.own, c.other, c.otherForward), c.rearEnd) << c.what;
}

// Contacts are made by calling OnContactEnter and OnContactExit directly, so no real crash has to
// be simulated. The other car is a bare object with a layer and a pose, without a collider or
// body.
class CarCollisionsTest : public VehicleTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because DefaultCar and scene() are used right after it.
        VehicleTest::SetUp();
        car = &DefaultCar({0, 0.7f, 0});
        collisions = &car->Object().AddComponent<CarCollisions>();
        other = &scene().CreateObject("Other");
        // The layer is what marks the object as a car; the wall case below changes nothing else.
        other->SetLayer(engine::Layers::NameToLayer("Vehicle"));
    }
    // A contact with the other car standing at `at`, heading +z.
    void HitCarAt(Vector3 at) {
        // The object must be placed before the contact is reported, since the rear-end rule works
        // from positions. The collision carries no contact points, so the handler has to cope with
        // an empty list.
        other->GetTransform().SetPosition(at);
        engine::Collision collision;
        collision.object = other;
        collisions->OnContactEnter(collision);
    }
    void Wait(float seconds) {
        // The small margin keeps rounding in the summed float time from adding a frame: 0.9 s
        // gives 45 frames.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) engine::EngineLoop::Frame(0.02f);
    }

    game::ArcadeCar* car = nullptr;
    CarCollisions* collisions = nullptr;
    engine::SceneObject* other = nullptr;
};

TEST_F(CarCollisionsTest, ARearEndHitCutsTheThrottleForOneSecond) {
    HitCarAt({0, 0.7f, 4});
    EXPECT_TRUE(car->collisionPenalty);
    // The checks at 0.9 s and 1.1 s bracket the one-second end of the cut.
    Wait(0.9f);
    EXPECT_TRUE(car->collisionPenalty);
    Wait(0.2f);
    EXPECT_FALSE(car->collisionPenalty);
}

TEST_F(CarCollisionsTest, TwoHitsHalfASecondApartEndTheCutOneSecondAfterTheFirst) {
    HitCarAt({0, 0.7f, 4});
    Wait(0.5f);
    HitCarAt({0, 0.7f, 4});
    // This is 1.1 s after the first hit but only 0.6 s after the second. If the second hit
    // restarted the second, the cut would last until 1.5 s.
    Wait(0.6f);
    EXPECT_FALSE(car->collisionPenalty) << "the first hit's second is over";
}

TEST_F(CarCollisionsTest, SideSwipesHeadOnHitsAndWallsCostNothing) {
    HitCarAt({2, 0.7f, 0});
    EXPECT_FALSE(car->collisionPenalty) << "side by side";
    // Turned to face -z, the other car now heads towards this one, so the position that counted as
    // a rear-end hit no longer does.
    other->GetTransform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    HitCarAt({0, 0.7f, 4});
    EXPECT_FALSE(car->collisionPenalty) << "head-on";
    // The heading is restored so that the layer is the only difference from a hit that would cut
    // the throttle.
    other->GetTransform().SetRotation(engine::Quaternion::Identity());
    other->SetLayer(engine::Layers::NameToLayer("Boundaries"));
    HitCarAt({0, 0.7f, 4});
    EXPECT_FALSE(car->collisionPenalty) << "a wall ahead is no car";
}

TEST_F(CarCollisionsTest, EveryNewContactIsAnnouncedWithItsPointAndClosingSpeed) {
    std::vector<std::pair<Vector3, float>> crashes;
    collisions->OnCrash.Add(this, [&crashes](Vector3 at, float closing) {
        crashes.push_back({at, closing});
    });
    // The contact's direction is -z, so of the relative velocity (7, 0, 3) only the z part, 3, is
    // closing speed. The sideways 7 must not be counted.
    const engine::ContactPoint point{{1, 0.5f, 2}, {0, 0, -1}, -0.01f, nullptr};
    engine::Collision collision;
    collision.object = other;
    collision.relativeVelocity = {7, 0, 3};  // 3 m/s into the contact, 7 along it
    // The contacts are given as a pointer and a count, so `point` has to outlive the call below.
    collision.contacts = {&point, 1};
    collisions->OnContactEnter(collision);
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0].first, point.point);
    EXPECT_FLOAT_EQ(crashes[0].second, 3.0f);
    collisions->OnCrash.Remove(this);
}

// The record of a race (the lap report) hears of every contact, its end, and each rear-end throttle cut.
TEST_F(CarCollisionsTest, ContactsTheirEndsAndRearEndCutsAreAnnounced) {
    std::vector<std::string> heard;
    // These three events belong to the class, not to one car, so a listener hears every car and
    // stays subscribed until it is removed.
    CarCollisions::OnContactBegan.Add(this,
                                      [&heard](const engine::SceneObject& car, const engine::SceneObject& o) {
                                          heard.push_back(car.name + " meets " + o.name);
                                      });
    CarCollisions::OnContactEnded.Add(this,
                                      [&heard](const engine::SceneObject& car, const engine::SceneObject& o) {
                                          heard.push_back(car.name + " leaves " + o.name);
                                      });
    CarCollisions::OnRearEndPenalty.Add(this, [&heard](const engine::SceneObject& car) {
        heard.push_back(car.name + " loses its throttle");
    });
    HitCarAt({2, 0.7f, 0});  // side by side
    engine::Collision collision;
    collision.object = other;
    collisions->OnContactExit(collision);
    HitCarAt({0, 0.7f, 4});  // from behind
    // The listeners hold a reference to the local `heard`, so they must be gone before the test
    // returns; otherwise a later contact would write to a destroyed vector.
    CarCollisions::OnContactBegan.Remove(this);
    CarCollisions::OnContactEnded.Remove(this);
    CarCollisions::OnRearEndPenalty.Remove(this);
    // The side contact gives only a meeting and a leaving. The rear-end hit gives a meeting first
    // and then the throttle cut, and that order is part of the check.
    const std::vector<std::string> expected = {"DefaultCar meets Other", "DefaultCar leaves Other",
                                               "DefaultCar meets Other", "DefaultCar loses its throttle"};
    EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace vehicle_test

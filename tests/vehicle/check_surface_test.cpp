// Track limits and traffic sense: the off-track penalty and respawn at the front corners, the edge nudge,
// and the sideways aim a computer car takes around a slower car ahead.

#include "game/vehicle/check_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"
#include "vehicle_fixture.h"

namespace {

using engine::Vector3;
using game::ArcadeCar;
using game::CheckSurface;

struct RespawnCall {
    engine::SceneObject* racer = nullptr;
    engine::Transform* node = nullptr;
    float ignoreCollisionTime = 0.0f;
};
std::vector<RespawnCall> respawns;

void RecordRespawn(engine::SceneObject& racer, engine::Transform& node, float ignoreCollisionTime) {
    respawns.push_back({&racer, &node, ignoreCollisionTime});
}

class CheckSurfaceTest : public vehicle_test::VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        respawns.clear();
        game::RaceLink::respawnRacer = &RecordRespawn;
    }

    // A static slab whose top is at `top`, spanning x in [x0, x1] and z in [-500, 500].
    engine::SceneObject& Slab(const char* name, float x0, float x1, float top, const char* tag) {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& o = scene().CreateObject(name);
        o.tag = tag;
        o.SetLayer(engine::Layers::NameToLayer(std::string_view(tag) == "Track" ? "Track" : "Default"));
        o.GetTransform().SetPosition({(x0 + x1) * 0.5f, top - 0.5f, 0.0f});
        o.AddComponent<engine::BoxCollider>().SetSize({x1 - x0, 1.0f, 1000.0f});
        return o;
    }

    // A real car with the surface check and a fixed path target far ahead on its line.
    CheckSurface& Car(Vector3 position, bool computer) {
        ArcadeCar& car = Spawn("Rookie", position);
        engine::Scene::Batch batch(scene());
        car.controllable = !computer;
        engine::SceneObject& marker = scene().CreateObject("Target");
        marker.GetTransform().SetPosition(position + Vector3{0.0f, 0.0f, 400.0f});
        auto& targets = car.Object().AddComponent<vehicle_test::FixedTargets>();
        targets.target = targets.antTarget = &marker.GetTransform();
        return car.Object().AddComponent<CheckSurface>();
    }
};

// Road (tagged "Track") for x < 0, plain ground beyond it; the car's corners are 1.2 m either side.
TEST_F(CheckSurfaceTest, PenaltyNeedsBothFrontCornersOffTheRoad) {
    struct Case {
        const char* what;
        float carX;
        bool groundBeside;  // untagged ground next to the road, or a drop into nothing
        bool penalty;
    };
    const Case cases[] = {
        {"both corners on the road", -5.0f, true, false},
        {"right corner over the grass", 0.0f, true, false},
        {"both corners over the grass", 5.0f, true, true},
        {"both corners over a gap", 5.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::EngineLoop::Reset(7);
        game::RaceLink::respawnRacer = &RecordRespawn;
        respawns.clear();
        Slab("Road", -100.0f, 0.0f, 0.0f, "Track");
        if (c.groundBeside) Slab("Grass", 0.0f, 100.0f, 0.0f, "Untagged");
        CheckSurface& check = Car({c.carX, 0.25f, 0.0f}, false);
        game::RaceLink::raceStarted = true;
        Step(2);
        EXPECT_EQ(check.mCar->penalty, c.penalty);
        Seconds(2.2f);
        EXPECT_EQ(respawns.size(), c.penalty ? 1u : 0u);
    }
}

TEST_F(CheckSurfaceTest, OffTheTrackForTwoSecondsRespawnsAtThePathTarget) {
    Slab("Grass", -100.0f, 100.0f, 0.0f, "Untagged");
    CheckSurface& check = Car({0.0f, 0.25f, 0.0f}, false);
    // Nothing happens on the grid.
    Step(10);
    EXPECT_FALSE(check.mCar->penalty);
    game::RaceLink::raceStarted = true;
    Step(2);
    EXPECT_TRUE(check.mCar->penalty);
    Seconds(1.8f);
    EXPECT_TRUE(respawns.empty());
    Seconds(0.3f);
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_EQ(respawns[0].racer, &check.Object());
    EXPECT_EQ(respawns[0].node, check.stats->target);
    EXPECT_FLOAT_EQ(respawns[0].ignoreCollisionTime, 3.0f);
    // The timer starts over: the next request comes two seconds later, not every frame.
    Seconds(1.0f);
    EXPECT_EQ(respawns.size(), 1u);
    // Without a race controller the request is dropped, not a crash.
    game::RaceLink::respawnRacer = nullptr;
    Seconds(2.5f);
    EXPECT_EQ(respawns.size(), 1u);
}

TEST_F(CheckSurfaceTest, OnlyComputerCarsAreNudgedBackFromTheEdge) {
    Slab("Road", -100.0f, 0.0f, 0.0f, "Track");
    Slab("Grass", 0.0f, 100.0f, 0.0f, "Untagged");
    CheckSurface& computer = Car({0.0f, 0.25f, 0.0f}, true);
    CheckSurface& player = Car({-30.0f, 0.25f, 0.0f}, false);
    Slab("Grass2", -31.0f, -28.0f, 0.01f, "Untagged");  // the player's right corner over grass too
    game::RaceLink::raceStarted = true;
    Step(3);
    EXPECT_TRUE(computer.outRight);
    EXPECT_FALSE(computer.outLeft);
    // Right corner off the road: the aim moves to the left, back onto it.
    EXPECT_LT(computer.mCar->avoidingMultiplier, 0.0f);
    EXPECT_TRUE(player.outRight);
    EXPECT_FLOAT_EQ(player.mCar->avoidingMultiplier, 0.0f);
}

// Traffic: a car 8 m ahead of one front corner. On the right the aim goes left (negative), on the left
// it goes right; a faster car is left alone, and the player's car never avoids.
TEST_F(CheckSurfaceTest, ComputerCarsSteerAroundSlowerCarsAhead) {
    struct Case {
        const char* what;
        float otherX;
        float otherSpeed;  // m/s forward, held every frame
        bool computer;
        int sign;  // expected sign of the car's offset, 0 for none
    };
    const Case cases[] = {
        {"slower car ahead on the right", 1.2f, 0.0f, true, -1},
        {"slower car ahead on the left", -1.2f, 0.0f, true, +1},
        {"faster car ahead on the right", 1.2f, 40.0f, true, 0},
        {"player's car behind a slower one", 1.2f, 0.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::EngineLoop::Reset(7);
        Slab("Road", -100.0f, 100.0f, 0.0f, "Track");
        CheckSurface& check = Car({0.0f, 0.25f, 0.0f}, c.computer);
        ArcadeCar& other = Spawn("Rookie", {c.otherX, 0.25f, 12.0f});
        other.controllable = false;
        game::RaceLink::raceStarted = true;
        for (int i = 0; i < 15; ++i) {
            other.Object().GetComponent<engine::RigidBody>()->SetVelocity({0.0f, 0.0f, c.otherSpeed});
            Step();
        }
        const float offset = check.mCar->avoidingMultiplier;
        if (c.sign == 0) {
            EXPECT_FLOAT_EQ(offset, 0.0f);
            EXPECT_FALSE(check.mCar->avoidingCars);
        } else {
            EXPECT_TRUE(check.mCar->avoidingCars);
            EXPECT_GT(offset * static_cast<float>(c.sign), 0.0f);
        }
    }
}

TEST_F(CheckSurfaceTest, OffsetEasesBackToTheRacingLineOnceTheWayIsClear) {
    Slab("Road", -100.0f, 100.0f, 0.0f, "Track");
    CheckSurface& check = Car({0.0f, 0.25f, 0.0f}, true);
    ArcadeCar& other = Spawn("Rookie", {1.2f, 0.25f, 12.0f});
    other.controllable = false;
    game::RaceLink::raceStarted = true;
    Step(15);
    const float swerve = check.mCar->avoidingMultiplier;
    ASSERT_LT(swerve, 0.0f);
    scene().Destroy(other.Object());
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(check.avoidingMultiplier, 0.0f);
    EXPECT_FALSE(check.mCar->avoidingCars);
    EXPECT_LT(std::fabs(check.mCar->avoidingMultiplier), std::fabs(swerve) * 0.1f);
}

}  // namespace

namespace {

// The push adds up every frame the other car stays in the ray; held side by side for seconds, the aim
// and the car's offset still stay within the bound instead of running off the road.
TEST_F(CheckSurfaceTest, AvoidanceStaysWithinItsBound) {
    Slab("Road", -100.0f, 100.0f, 0.0f, "Track");
    CheckSurface& check = Car({0.0f, 0.25f, 0.0f}, true);
    ArcadeCar& other = Spawn("Rookie", {1.2f, 0.25f, 12.0f});
    other.controllable = false;
    Step(1);
    // Both cars pinned where they are, so the slower car never leaves the ray.
    check.Object().GetComponent<engine::RigidBody>()->SetKinematic(true);
    other.Object().GetComponent<engine::RigidBody>()->SetKinematic(true);
    game::RaceLink::raceStarted = true;
    Seconds(4.0f);
    EXPECT_TRUE(check.rCar);
    EXPECT_FLOAT_EQ(check.avoidingMultiplier, -check.maxAvoidingOffset);
    EXPECT_LT(check.mCar->avoidingMultiplier, -0.5f * check.maxAvoidingOffset);
    EXPECT_GE(check.mCar->avoidingMultiplier, -check.maxAvoidingOffset);
}

}  // namespace

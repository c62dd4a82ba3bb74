// Slow zones: the cap a zone puts on a car, and the car holding one zone at a time.

#include "game/vehicle/reduce_speed_area.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/vehicle/reduce_area.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using game::ReduceArea;
using game::ReduceSpeedArea;

// The percentage is the cut from the top speed, not the share that is left: 20 on a 100 km/h car
// allows 80, so 81 brakes and 79 doesn't. A cut of 50 allows 50, so 51 brakes.
TEST(SlowZoneCap, BrakesOnlyAboveTheZonesShareOfTheTopSpeed) {
    struct Case {
        float speedKmH, percentage;
        bool brakes;
    };
    const Case cases[] = {
        {81.0f, 20.0f, true},   // over 80 % of a 100 km/h car
        {-81.0f, 20.0f, true},  // either way
        {79.0f, 20.0f, false},
        {150.0f, 0.0f, false},    // a zone of 0 % does nothing
        {150.0f, -10.0f, false},  // nor does a negative one
        {150.0f, ReduceSpeedArea::OUTSIDE, false},
        {51.0f, 50.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReduceSpeedArea::TooFast(c.speedKmH, 100.0f, c.percentage), c.brakes)
            << c.speedKmH << " km/h in a " << c.percentage << " % zone";
}

class SlowZoneTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        car = &DefaultCar();
        car->accelerationCurve = engine::Curve::Linear(0, 0, 5, 100);  // top speed 100 km/h
        area = &car->Object().AddComponent<ReduceSpeedArea>();
        Step();
    }
    // The zone's position doesn't matter, since the tests call the enter and exit handlers
    // themselves.
    engine::Collider& Zone(float percentage) {
        engine::SceneObject& zone = scene().CreateObject("Zone");
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        zone.AddComponent<ReduceArea>().percentage = percentage;
        return box;
    }
    // The car keeps its speed in m/s, so 95 km/h is set as about 26.4. Reduce is called directly,
    // with no frame in between that could change the speed.
    void At(float kmh) {
        car->speed = kmh / 3.6f;
        area->Reduce();
    }

    game::ArcadeCar* car = nullptr;
    ReduceSpeedArea* area = nullptr;
};

TEST_F(SlowZoneTest, InsideAZoneTheBrakeHoldsWhileTooFastAndLetsGoOutside) {
    engine::Collider& zone = Zone(20.0f);
    // The helper sets no tag, so it must come from the zone component itself.
    EXPECT_TRUE(zone.Object().CompareTag(ReduceArea::TAG));
    At(95.0f);
    EXPECT_FALSE(car->isBrakeNow) << "outside any zone";
    area->OnTriggerEnter(zone);
    At(95.0f);
    EXPECT_TRUE(car->isBrakeNow);
    At(70.0f);
    EXPECT_FALSE(car->isBrakeNow) << "slow enough";
    // Puts the brake back on before leaving, so that the release below is due to the exit and not
    // left over from 70 km/h.
    At(95.0f);
    area->OnTriggerExit(zone);
    At(95.0f);
    EXPECT_FALSE(car->isBrakeNow) << "out of the zone";
}

TEST_F(SlowZoneTest, TheLastZoneEnteredSetsTheCutAndLeavingAnyClearsIt) {
    engine::Collider& mild = Zone(10.0f);
    engine::Collider& hard = Zone(50.0f);
    area->OnTriggerEnter(mild);
    area->OnTriggerEnter(hard);
    // The second zone replaces the first: 50, not the sum of 60.
    EXPECT_EQ(area->currentPercentage, 50.0f);
    // The zone left here is not the one in force, yet the cut is cleared although the car is still
    // inside the harder zone.
    area->OnTriggerExit(mild);
    EXPECT_EQ(area->currentPercentage, ReduceSpeedArea::OUTSIDE);
}

TEST_F(SlowZoneTest, ACarLeavesAZoneWithTheLastOfItsColliders) {
    engine::Collider& zone = Zone(20.0f);
    area->OnTriggerEnter(zone);  // the body
    area->OnTriggerEnter(zone);  // the cabin
    // Two entries and one exit leave one collider inside, so the cut of 20 stays until the second
    // exit.
    area->OnTriggerExit(zone);
    EXPECT_EQ(area->currentPercentage, 20.0f) << "the cabin is still inside";
    area->OnTriggerExit(zone);
    EXPECT_EQ(area->currentPercentage, ReduceSpeedArea::OUTSIDE);
}

}  // namespace
}  // namespace vehicle_test

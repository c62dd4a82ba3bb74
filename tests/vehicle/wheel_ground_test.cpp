// What carries a wheel: static ground (here a block) does, another car's body never does. A wheel that
// lands on a car alongside would read its roof as a fully compressed spring and throw the car up.

#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

class WheelGroundTest : public VehicleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WheelGroundTest, WheelsAboveACarAreInTheAirAndAboveABlockOnTheGround) {
    const bool carBelow = GetParam();
    Ground();
    // The thing below: a car on its wheels, or a static block of the same size in the same place.
    if (carBelow) {
        DefaultCar({0, 0.7f, 0});
    } else {
        engine::SceneObject& block = scene().CreateObject("Block");
        block.GetTransform().SetPosition({0, 0.7f, 0});
        block.AddComponent<engine::BoxCollider>().SetSize({1.6f, 0.5f, 3.8f});
    }
    // Its top is at 0.95 m; this car's wheel rays start at 1.55 m and reach 0.85 m down.
    game::ArcadeCar& above = DefaultCar({0, 1.55f, 0});
    above.Object().name = "Above";
    for (game::Axle& axle : above.axles) axle.width = 1.2f;  // every side ray over the 1.6 m top
    Step(1);
    for (const game::Axle& axle : above.axles) {
        EXPECT_EQ(axle.wheelDataL.isOnGround, !carBelow) << (carBelow ? "on a car" : "on a block");
        EXPECT_EQ(axle.wheelDataR.isOnGround, !carBelow) << (carBelow ? "on a car" : "on a block");
    }
}

INSTANTIATE_TEST_SUITE_P(CarOrBlock, WheelGroundTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Car" : "Block"; });

}  // namespace
}  // namespace vehicle_test

// Tyre marks and dust: marks only while a tyre slides on the road, dust only off it, and both kept in
// buffers that never grow, however long the slide.

#include "game/vehicle/skid_marks.h"

#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_object.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::Vector3;
using game::SkidMarks;

class SkidMarksTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        engine::EngineLoop::SetDrawCallback([] {});  // marks are laid only where frames are drawn
    }
    SkidMarks& Marks() {
        engine::Scene::Batch batch(scene());
        return scene().CreateObject("SkidMarks").AddComponent<SkidMarks>();
    }
    // A car on the move, as the race hands it to its driver.
    game::ArcadeCar& Driven() {
        game::ArcadeCar& car = Spawn("Rookie");
        car.controllable = true;
        // Settles on the suspension standing: once the race has started the engine pulls, and a second
        // of it would already take the car past the dust speed.
        Seconds(1.0f);
        game::RaceLink::raceStarted = true;
        return car;
    }
    // Holds the car's velocity (world frame) and its heading for `seconds`, as if something kept pushing
    // it: left alone, the tyres would soon turn a sliding car into its direction of travel.
    void Hold(game::ArcadeCar& car, Vector3 velocity, float seconds) {
        const engine::Quaternion heading = car.GetTransform().Rotation();
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            car.GetTransform().SetRotation(heading);
            car.rb->SetVelocity(velocity);
            car.rb->SetAngularVelocity(Vector3::Zero());
            Step();
        }
    }
};

TEST_F(SkidMarksTest, RollingStraightLeavesNoMarkAndSlidingDoes) {
    Ground();
    SkidMarks& marks = Marks();
    game::ArcadeCar& car = Driven();
    Hold(car, {0, 0, 20}, 1.0f);
    EXPECT_EQ(marks.MarkCount(), 0u) << "a tyre rolling the way it points leaves no mark";
    EXPECT_EQ(marks.PuffCount(), 0u) << "no dust on the road";

    Hold(car, {12, 0, 12}, 0.6f);
    ASSERT_GT(marks.MarkCount(), 4u) << "sliding sideways marks the road";
    // The newest mark lies on the road under the car, a little above the surface.
    const SkidMarks::Mark& newest = marks.MarkAt(marks.MarkCount() - 1);
    const Vector3 car2d = car.GetTransform().Position();
    EXPECT_LT(
        Vector3::Distance(Vector3{newest.corners[2].x, 0, newest.corners[2].z}, Vector3{car2d.x, 0, car2d.z}),
        3.0f);
    EXPECT_GT(newest.corners[2].y, 0.0f);
    EXPECT_LT(newest.corners[2].y, 0.1f);

    const std::size_t afterSlide = marks.MarkCount();
    Hold(car, {0, 0, 20}, 1.0f);
    EXPECT_EQ(marks.MarkCount(), afterSlide) << "marks stop with the slide";
}

TEST_F(SkidMarksTest, ALongSlideReusesTheOldestMarks) {
    Ground();
    SkidMarks& marks = Marks();
    game::ArcadeCar& car = Driven();
    // Sliding sideways, all four tyres mark the road every 0.5 m: 1200 marks are used up within 150 m,
    // well before the end of this 290 m slide.
    Hold(car, {18, 0, 0}, 16.0f);
    EXPECT_EQ(marks.MarkCount(), SkidMarks::MAX_MARKS);
    // The oldest kept is no longer where the slide began: it was overwritten.
    EXPECT_GT(marks.MarkAt(0).corners[0].x, 50.0f);
    EXPECT_LE(marks.PuffCount(), SkidMarks::MAX_PUFFS);
}

TEST_F(SkidMarksTest, FastOffTheRoadRaisesDustThatSettles) {
    engine::SceneObject& ground = test_support::FlatTestScene{}.Build(scene());
    ground.tag = "Untagged";  // grass, not road
    SkidMarks& marks = Marks();
    game::ArcadeCar& car = Driven();
    Hold(car, {0, 0, 3}, 0.5f);
    EXPECT_EQ(marks.PuffCount(), 0u) << "a slow car raises nothing";
    Hold(car, {0, 0, 20}, 1.0f);
    EXPECT_GT(marks.PuffCount(), 0u);
    EXPECT_EQ(marks.MarkCount(), 0u) << "the grass keeps no tyre marks";
    for (std::size_t i = 0; i < marks.PuffCount(); ++i) EXPECT_FALSE(marks.PuffAt(i).smoke);
    Hold(car, {0, 0, 0}, 3.0f);
    EXPECT_EQ(marks.PuffCount(), 0u) << "the dust dies away once the car stops";
}

}  // namespace
}  // namespace vehicle_test

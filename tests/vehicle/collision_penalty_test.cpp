// The player's ghost penalty after a hit on the layer "CarCollision": four seconds without collider,
// the first two braking, the model blinking; a second hit during it changes nothing.

#include "game/vehicle/collision_penalty.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collision.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using game::CollisionPenalty;

class CollisionPenaltyTest : public VehicleTest {
protected:
    void SetUp() override {
        VehicleTest::SetUp();
        car = &DefaultCar();
        car->Object().tag = "Player";
        body = &scene().CreateObject("Body", &car->Object());
        penalty = &car->Object().AddComponent<CollisionPenalty>();
        obstacle = &scene().CreateObject("Cone");
        obstacle->SetLayer(engine::Layers::NameToLayer("CarCollision"));
    }
    void Hit(engine::SceneObject& what) {
        engine::Collision collision;
        collision.object = &what;
        penalty->OnContactEnter(collision);
    }
    bool ColliderOn() const { return car->Object().GetComponent<engine::BoxCollider>()->Enabled(); }

    game::ArcadeCar* car = nullptr;
    engine::SceneObject* body = nullptr;
    CollisionPenalty* penalty = nullptr;
    engine::SceneObject* obstacle = nullptr;
};

TEST_F(CollisionPenaltyTest, AHitMakesTheCarAGhostForFourSecondsBrakingForTheFirstTwo) {
    Hit(*obstacle);
    EXPECT_TRUE(penalty->onPenalty);
    Step();
    EXPECT_FALSE(ColliderOn());
    EXPECT_TRUE(car->isBrakeNow);
    bool blinked = false;
    for (int i = 0; i < 90; ++i) {  // up to 1.8 s
        Step();
        blinked = blinked || body->ActiveSelf();
    }
    EXPECT_TRUE(blinked) << "the model blinks back into view now and then";
    Seconds(0.4f);  // 2.2 s after the hit
    EXPECT_FALSE(car->isBrakeNow) << "braking ends after two seconds";
    EXPECT_TRUE(penalty->onPenalty);
    Seconds(1.7f);
    EXPECT_TRUE(penalty->onPenalty);
    Seconds(0.2f);
    EXPECT_FALSE(penalty->onPenalty);
    EXPECT_TRUE(ColliderOn());
    EXPECT_TRUE(body->ActiveSelf());
}

TEST_F(CollisionPenaltyTest, AHitDuringAPenaltyDoesNotRestartIt) {
    Hit(*obstacle);
    Seconds(3.0f);
    Hit(*obstacle);
    Seconds(1.1f);
    EXPECT_FALSE(penalty->onPenalty) << "over four seconds after the first hit";
}

TEST_F(CollisionPenaltyTest, OtherLayersAndOtherCarsGetNoPenalty) {
    engine::SceneObject& wall = scene().CreateObject("Wall");
    wall.SetLayer(engine::Layers::NameToLayer("Boundaries"));
    Hit(wall);
    EXPECT_FALSE(penalty->onPenalty);

    game::ArcadeCar& rival = DefaultCar({6, 0.7f, 0});
    auto& rivalPenalty = rival.Object().AddComponent<CollisionPenalty>();
    EXPECT_FALSE(rivalPenalty.Enabled()) << "only the player's car uses it";
}

// A real obstacle on the layer "CarCollision": the car runs into it, becomes a ghost (both its boxes, body
// and cabin, off) and rolls on through it; four seconds on it is solid again. The penalty is announced
// once, though the car touches the obstacle through both boxes.
using CollisionPenaltyRun = VehicleTest;

TEST_F(CollisionPenaltyRun, ACarRunningIntoACarCollisionBodyPassesThroughItAsAGhost) {
    Ground();
    game::RaceLink::raceStarted = true;
    game::ArcadeCar& car = Spawn("Rookie", {0, 0.25f, 0});
    car.Object().tag = "Player";
    auto& penalty = car.Object().AddComponent<CollisionPenalty>();
    engine::SceneObject& obstacle = scene().CreateObject("Barrier");
    obstacle.SetLayer(engine::Layers::NameToLayer("CarCollision"));
    obstacle.GetTransform().SetPosition({0, 1.0f, 7.0f});
    obstacle.AddComponent<engine::BoxCollider>().SetSize({4.0f, 2.0f, 0.5f});
    int announced = 0;
    CollisionPenalty::OnPenaltyStarted.Add(
        this, [&](const engine::SceneObject& who) { announced += &who == &car.Object() ? 1 : 100; });
    Step();
    car.Object().GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 14.0f});

    for (int i = 0; i < 100 && !penalty.onPenalty; ++i) Step();
    ASSERT_TRUE(penalty.onPenalty) << "no hit on the barrier";
    Step();
    std::vector<engine::BoxCollider*> boxes;
    car.Object().GetComponents(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    for (const engine::BoxCollider* box : boxes) EXPECT_FALSE(box->Enabled());
    // The hit stops the car and the first two seconds hold the brake: it drives through in the last two.
    Seconds(3.5f);
    EXPECT_TRUE(penalty.onPenalty);
    EXPECT_GT(car.GetTransform().Position().z, 7.0f + 2.5f) << "through the barrier, not stopped by it";
    Seconds(1.0f);
    EXPECT_FALSE(penalty.onPenalty);
    for (const engine::BoxCollider* box : boxes) EXPECT_TRUE(box->Enabled());
    EXPECT_EQ(announced, 1);
    CollisionPenalty::OnPenaltyStarted.Remove(this);
}

}  // namespace
}  // namespace vehicle_test

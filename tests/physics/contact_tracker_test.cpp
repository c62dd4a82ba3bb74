// Contact and trigger callbacks after each physics step.
#include "engine/physics/contact_tracker.h"

#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

// Step(100) is 2 s of 0.02 s frames. The crate's underside starts at y = 1, so it falls for about
// 0.45 s, some 23 frames, and the remaining 77 or so leave ample room for more than 50 stays.
TEST_F(ContactTest, LandingBoxGetsOneEnterThenStaysWithTheGround) {
    SceneObject& ground = Ground();
    auto& groundLog = ground.AddComponent<ContactLog>();
    SceneObject& crate = Box("Crate", {0, 1.5f, 0});
    auto& log = crate.AddComponent<ContactLog>();
    Step(100);
    EXPECT_EQ(log.Count("enter:Ground"), 1);
    EXPECT_EQ(log.Count("exit:Ground"), 0);
    EXPECT_GT(log.Count("stay:Ground"), 50) << "a resting contact stays";
    EXPECT_EQ(log.calls.front(), "enter:Ground");
    EXPECT_EQ(groundLog.Count("enter:Crate"), 1) << "both objects hear of it";

    ASSERT_EQ(log.enters.size(), 1u);
    // This record was copied inside the callback. Its contact list must not be read here, many
    // steps later, which is why the normals below come from firstEnterNormal.
    const Collision& hit = log.enters[0];
    EXPECT_EQ(hit.object, &ground);
    EXPECT_EQ(hit.rigidBody, nullptr) << "the ground is static";
    EXPECT_EQ(&hit.thisCollider->Object(), &crate);
    // Relative velocity is the other object's minus this one's: 0 - (-4.4) gives +4.4. The bound
    // of 3 checks the sign and leaves slack.
    EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "the ground came up at the falling crate at about 4.4 m/s";
    EXPECT_NEAR(log.firstEnterNormal.y, 1.0f, 1e-3f) << "normals point from the other object to this one";
    EXPECT_NEAR(groundLog.firstEnterNormal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundLog.enters[0].rigidBody, crate.GetComponent<RigidBody>());
}

TEST_F(ContactTest, ContactExitFiresWhenAColliderIsSwitchedOffOrDestroyed) {
    SceneObject& ground = Ground();
    auto& groundLog = ground.AddComponent<ContactLog>();
    // Half the crate's height is 0.5, so it starts exactly on the slab and touches on the first
    // step. Five steps then give one enter and four stays, the 4 counted further down.
    SceneObject& crate = Box("Crate", {0, 0.5f, 0});
    auto& log = crate.AddComponent<ContactLog>();
    Step(5);
    ASSERT_EQ(log.Count("enter:Ground"), 1);

    // No step runs between this call and the two checks, so both exits have to be sent from inside
    // SetEnabled.
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(log.Count("exit:Ground"), 1) << "at once, while the collider still exists";
    EXPECT_EQ(groundLog.Count("exit:Crate"), 1);
    Step(3);
    EXPECT_EQ(log.Count("exit:Ground"), 1) << "no second exit";
    EXPECT_EQ(log.Count("stay:Ground"), 4) << "no stays once it is off";

    // With its collider off, the crate has had nothing to hold it for three steps. It goes back to
    // resting height before the collider returns, so that the two touch again within the next two
    // steps.
    crate.GetComponent<RigidBody>()->Teleport({0, 0.5f, 0}, Quaternion::Identity());
    crate.GetComponent<BoxCollider>()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(log.Count("enter:Ground"), 2) << "switched back on, it touches again";

    // Four seconds at rest. The sleep is asserted because a crate still awake would fall anyway,
    // and the last check would then say nothing about waking.
    Step(200);
    ASSERT_TRUE(crate.GetComponent<RigidBody>()->IsSleeping()) << "a crate at rest goes to sleep";
    // The exit count reaches 2 with this one, the first being from the switch-off. Neither ground
    // nor groundLog may be used once the frame has flushed the destruction.
    scene().Destroy(ground);
    Step(1);  // the destruction is flushed at the end of this frame
    EXPECT_EQ(log.Count("exit:Ground"), 2);
    // 0.6 s of free fall is about 1.8 m, enough to take the centre from 0.5 to well below 0.
    Step(30);
    EXPECT_LT(crate.GetTransform().Position().y, 0.0f) << "nothing holds it up any more: it woke and fell";
}

TEST_F(ContactTest, TriggerReportsOneEnterAndOneExitWhenABodyPassesThrough) {
    SceneObject& zone = StaticBox("Checkpoint", {0, 1, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& car = Box("Car", {-5, 1, 0});
    auto& carLog = car.AddComponent<ContactLog>();
    auto& body = *car.GetComponent<RigidBody>();
    // There is no ground in this scene; without gravity the car keeps to the zone's height.
    body.SetUseGravity(false);
    // The zone spans x = -1 to 1 and the car is 1 m long, so they overlap while its centre is
    // between -1.5 and 1.5, about 0.7 s to 1.3 s into a run that ends near x = 5.
    body.SetVelocity({5, 0, 0});
    Step(100);  // ten metres: right through the zone
    EXPECT_GT(car.GetTransform().Position().x, 4.0f);
    EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f) << "a trigger does not push";
    // Comparing the whole list also rules out solid contact calls and repeated enters.
    EXPECT_EQ(carLog.calls,
              (std::vector<std::string>{"trigger-enter:Checkpoint", "trigger-exit:Checkpoint"}));
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"trigger-enter:Car", "trigger-exit:Car"}));
}

TEST_F(ContactTest, TriggerRidingOnABodyMeetsStaticTriggersButNotItsOwnBody) {
    SceneObject& zone = StaticBox("Zone", {0, 1, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& car = Box("Car", {-5, 1, 0});
    SceneObject& sensor = scene().CreateObject("Sensor", &car);
    // The sensor has no local offset, so it rides on top of the car's own box for the whole run.
    // That gives the zero count for "Car" below something to prove.
    sensor.AddComponent<BoxCollider>().SetTrigger(true);
    auto& sensorLog = sensor.AddComponent<ContactLog>();
    auto& body = *car.GetComponent<RigidBody>();
    EXPECT_EQ(sensor.GetComponent<BoxCollider>()->AttachedRigidBody(), &body);
    body.SetUseGravity(false);
    body.SetVelocity({5, 0, 0});
    Step(100);
    EXPECT_EQ(sensorLog.Count("trigger-enter:Zone"), 1);
    EXPECT_EQ(sensorLog.Count("trigger-exit:Zone"), 1);
    EXPECT_EQ(sensorLog.Count("trigger-enter:Car"), 0) << "never with its own body";
    // The log names the object that holds the other collider, not the one that holds the body, so
    // the zone hears of Sensor and Car separately though one body carries both.
    EXPECT_EQ(zoneLog.Count("trigger-enter:Sensor"), 1);
    EXPECT_EQ(zoneLog.Count("trigger-enter:Car"), 1) << "the body's solid box passes too";
}

TEST_F(ContactTest, HandlerSwitchingAColliderOffMidDispatchEndsItsPairsCleanly) {
    // A zone that knocks out whatever enters it, as a knock-out trigger might.
    struct KnockOut : Component {
        // This runs while the step's callbacks are still being sent, so the pair ends from inside
        // its own enter call.
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    SceneObject& ground = Ground();
    auto& groundLog = ground.AddComponent<ContactLog>();
    SceneObject& zone = StaticBox("Zone", {0, 1, 0}, {4, 2, 4});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    zone.AddComponent<KnockOut>();
    // The crate starts inside the zone (y = 0 to 2) and resting on the slab, so a trigger pair and
    // a solid pair are both due in the first step.
    SceneObject& crate = Box("Crate", {0, 0.5f, 0});
    auto& log = crate.AddComponent<ContactLog>();
    Step(3);
    EXPECT_FALSE(crate.GetComponent<BoxCollider>()->Enabled());
    // The zone's base lies on the ground slab, so the exact list also shows that this static pair
    // reports nothing.
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"trigger-enter:Crate", "trigger-exit:Crate"}));
    // Whatever the crate heard before it was switched off, each enter has its exit, in order.
    for (const char* other : {"Zone", "Ground"}) {
        const std::string name(other);
        // How much the crate hears before the handler runs is left open, so the test fixes no
        // count: 1 = 1 and 0 = 0 both pass. Adding the trigger and solid hooks lets one loop serve
        // both names.
        EXPECT_EQ(log.Count("trigger-enter:" + name) + log.Count("enter:" + name),
                  log.Count("trigger-exit:" + name) + log.Count("exit:" + name))
            << other;
    }
    EXPECT_EQ(groundLog.Count("enter:Crate"), groundLog.Count("exit:Crate"));
    Step(2);
    EXPECT_EQ(log.Count("stay:Ground"), 0);
}

TEST_F(ContactTest, ContactPointsNameTheChildColliderThatTouches) {
    // A car-like body: the body on the root, colliders on children, one of them low enough to touch.
    Ground();
    SceneObject& car = scene().CreateObject("Car");
    SceneObject* low = nullptr;
    SceneObject* high = nullptr;
    {
        // Holds the new parts back until the block ends, so the body joins the world with its mass
        // and both child colliders in place.
        Scene::Batch batch(scene());
        car.GetTransform().SetPosition({0, 0.5f, 0});
        car.AddComponent<RigidBody>().SetMass(100.0f);
        low = &scene().CreateObject("Collider", &car);
        // Centred at y = 0.5 and 1 m high, this box has its underside at y = 0. The roof box,
        // centred at 2.5, reaches down to 2.25, clear of the ground.
        low->AddComponent<BoxCollider>().SetSize({2, 1, 2});
        high = &scene().CreateObject("ColliderRoof", &car);
        high->GetTransform().localPosition = {0, 2, 0};
        high->AddComponent<BoxCollider>().SetSize({1, 0.5f, 1});
    }
    // Logs on the root and on both children show where a child's contact goes: to the collider's
    // own object and to the body's object, but not to the sibling.
    auto& log = car.AddComponent<ContactLog>();
    auto& lowLog = low->AddComponent<ContactLog>();
    auto& highLog = high->AddComponent<ContactLog>();
    Step(5);
    ASSERT_EQ(log.enters.size(), 1u) << "the body's object hears of its colliders' contacts";
    EXPECT_EQ(&log.enters[0].thisCollider->Object(), low);
    EXPECT_EQ(lowLog.Count("enter:Ground"), 1);
    EXPECT_EQ(highLog.calls.size(), 0u);
    EXPECT_EQ(low->GetComponent<BoxCollider>()->AttachedRigidBody(), car.GetComponent<RigidBody>());
}

}  // namespace
}  // namespace physics_test

// Physics components read from templates, as car and track templates carry them.
#include "engine/physics/physics_components.h"

#include <nlohmann/json.hpp>

#include "engine/object_template.h"
#include "engine/physics/sphere_collider.h"
#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsComponentsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // The reset comes before the registration, so the types registered here are there when
        // Instantiate looks up the "type" names.
        Templates::Reset();
        RegisterPhysicsComponents();
    }
    void TearDown() override {
        // Undoes the set-up in reverse order, templates first and then the engine.
        Templates::Reset();
        PhysicsTest::TearDown();
    }
};

TEST_F(PhysicsComponentsTest, CarTemplateBuildsABodyWithItsSettingsAndColliders) {
    auto description = nlohmann::json::parse(R"({
        "name": "Car", "layer": "Vehicle",
        "components": [{"type": "RigidBody", "mass": 1200, "drag": 0.05, "angularDrag": 0.5,
                        "centerOfMass": [0, -0.3, 0.1], "useGravity": true}],
        "children": [{"name": "Collider", "layer": "Vehicle",
                      "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1.8, 1, 4]}]},
                     {"name": "Sensor",
                      "components": [{"type": "SphereCollider", "radius": 3, "isTrigger": true}]}]
    })");
    // The root goes to y = 2, and the box is offset by 0.5 with a height of 1, so it spans y = 2
    // to 3. No frame runs in this test, so gravity has not moved the car when the ray is cast.
    SceneObject& car = Templates::Instantiate(scene(), description, {0, 2, 0}, Quaternion::Identity());
    auto* body = car.GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 1200.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.05f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.5f);
    EXPECT_EQ(body->CenterOfMass(), Vector3(0, -0.3f, 0.1f));
    // The template has no key for this, so the check covers the default.
    EXPECT_FALSE(body->IsKinematic());

    auto* box = car.Find("Collider")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Size(), Vector3(1.8f, 1, 4));
    EXPECT_EQ(box->AttachedRigidBody(), body);
    auto* sensor = car.Find("Sensor")->GetComponent<SphereCollider>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->IsTrigger());
    EXPECT_FLOAT_EQ(sensor->Radius(), 3.0f);
    // Both colliders hang on the root's one body, and the trigger counts as a collider just as the
    // solid box does.
    EXPECT_EQ(world().BodyCount(), 1);
    EXPECT_EQ(world().ColliderCount(), 2);

    // The box's bottom is where its centre offset puts it: a ray from below meets it at y = 2 (the
    // ray keeps to "Vehicle", past the sensor sphere).
    RaycastHit hit;
    // From y = -5 the ray travels 7 m to the box, within its 20 m reach, and x = 0.2, z = 0.5 lie
    // inside the box's half sizes of 0.9 and 2. Its path crosses the 3 m sphere first, at about y
    // = -0.95, hence the mask.
    ASSERT_TRUE(world().Raycast(Ray({0.2f, -5, 0.5f}, {0, 1, 0}), hit, 20.0f, Layers::Mask({"Vehicle"})));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

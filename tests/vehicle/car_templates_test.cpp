// The car templates: every car builds into a complete car, the line-up runs from a slow starter car to
// a fast top car, and each one drives well: it holds a corner and stays on its wheels over kerbs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

using engine::Vector3;

class CarTemplatesTest : public VehicleTest {};

TEST_F(CarTemplatesTest, EveryTemplateBuildsACompleteCar) {
    Ground();
    engine::LogCapture log;
    float previousTop = 0.0f;
    float x = 0.0f;
    for (const char* key : CAR_KEYS) {
        game::ArcadeCar& car = Spawn(key, {x, 0.25f, 0.0f});
        x += 6.0f;
        engine::SceneObject& o = car.Object();
        EXPECT_EQ(o.name, std::string(key) + "(Clone)");
        EXPECT_EQ(o.Layer(), engine::Layers::NameToLayer("Vehicle")) << key;
        EXPECT_NE(o.GetComponent<engine::RigidBody>(), nullptr) << key;
        EXPECT_NE(o.GetComponent<engine::BoxCollider>(), nullptr) << key;
        EXPECT_FALSE(car.controllable) << key << ": the race controller hands the player's car over";
        // Two axles, the front one steering, at least one powered; all four wheel models found.
        EXPECT_GT(car.axles[0].offset.x, 0.0f) << key;
        EXPECT_LT(car.axles[1].offset.x, 0.0f) << key;
        EXPECT_TRUE(car.axles[0].isPowered || car.axles[1].isPowered) << key;
        for (const game::Axle& axle : car.axles) {
            EXPECT_NE(axle.wheelVisualLeft, nullptr) << key;
            EXPECT_NE(axle.wheelVisualRight, nullptr) << key;
            EXPECT_GT(axle.width, 1.2f) << key;
        }
        ASSERT_NE(car.brakeGroup, nullptr) << key;
        ASSERT_NE(car.brakeSparkles, nullptr) << key;
        EXPECT_FALSE(car.brakeGroup->ActiveSelf()) << key;
        EXPECT_FALSE(car.brakeSparkles->ActiveSelf()) << key;
        auto* light = car.brakeGroup->GetComponentInChildren<engine::MeshRenderer>(true);
        ASSERT_NE(light, nullptr) << key;
        EXPECT_GT(light->emission, 0.0f) << key;
        engine::SceneObject* body = o.Find("Body");
        ASSERT_NE(body, nullptr) << key;
        auto* paint = body->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(paint, nullptr) << key;
        ASSERT_NE(paint->mesh, nullptr) << key;
        EXPECT_GT(paint->mesh->TriangleCount(), 20u) << key;
        // Slow starter to fast top car. A template is the car without its speed statistic, which lifts
        // it by a quarter of its points in a race: about three quarters of the game's 125-250 km/h.
        const float top = car.accelerationCurve.LastValue();
        EXPECT_GT(top, previousTop) << key;
        EXPECT_GE(top, 90.0f) << key;
        EXPECT_LE(top, 190.0f) << key;
        previousTop = top;
    }
    EXPECT_FALSE(log.Contains("not registered")) << "every component type of the templates is known";
    EXPECT_FALSE(log.Contains("has the wrong type"));
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(CarTemplatesTest, EveryCarHasItsOwnPaint) {
    Ground();
    std::set<std::string> paints;
    float x = 0.0f;
    for (const char* key : CAR_KEYS) {
        game::ArcadeCar& car = Spawn(key, {x, 0.25f, 0.0f});
        x += 6.0f;
        const auto* paint = car.Object().Find("Body")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(paint, nullptr);
        // Glass, trim and lights are shared; the paint (and so the set of body colours) is each car's own.
        std::set<std::string> colours;
        for (const engine::Vertex& vertex : paint->mesh->vertices)
            colours.insert(std::to_string(vertex.color.r) + "," + std::to_string(vertex.color.g) + "," +
                           std::to_string(vertex.color.b));
        std::string all;
        for (const std::string& c : colours) all += c + ";";
        paints.insert(all);
    }
    EXPECT_EQ(paints.size(), std::size(CAR_KEYS));
}

// Each car is a shape of its own, not only a size: the body's corners, as shares of the car's size,
// differ from every other car's, and so do the bounds.
TEST_F(CarTemplatesTest, EveryCarHasItsOwnSilhouette) {
    Ground();
    std::set<std::string> shapes, bounds;
    float x = 0.0f;
    for (const char* key : CAR_KEYS) {
        game::ArcadeCar& car = Spawn(key, {x, 0.25f, 0.0f});
        x += 6.0f;
        const auto* body = car.Object().Find("Body")->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr) << key;
        Vector3 lo = body->mesh->vertices.front().position, hi = lo;
        for (const engine::Vertex& v : body->mesh->vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        const Vector3 size = hi - lo;
        std::set<std::string> corners;
        for (const engine::Vertex& v : body->mesh->vertices) {
            char corner[64];
            std::snprintf(corner, sizeof corner, "%.2f,%.2f,%.2f", (v.position.x - lo.x) / size.x,
                          (v.position.y - lo.y) / size.y, (v.position.z - lo.z) / size.z);
            corners.insert(corner);
        }
        std::string shape;
        for (const std::string& c : corners) shape += c + ";";
        EXPECT_TRUE(shapes.insert(shape).second) << key << " has the silhouette of an earlier car";
        char box[96];
        std::snprintf(box, sizeof box, "%.3f %.3f %.3f %.3f", size.x, size.y, size.z, hi.y);
        EXPECT_TRUE(bounds.insert(box).second) << key << " has the bounds of an earlier car";
    }
}

// From the driver's seat the body is hidden and the cockpit shown: every car carries one, hidden until
// then, and an eye inside the cabin, above the bonnet and below the roof.
TEST_F(CarTemplatesTest, EveryCarHasACockpitAndADriversEye) {
    Ground();
    float x = 0.0f;
    for (const char* key : CAR_KEYS) {
        game::ArcadeCar& car = Spawn(key, {x, 0.25f, 0.0f});
        x += 6.0f;
        engine::SceneObject& o = car.Object();
        engine::SceneObject* cockpit = o.Find("Cockpit");
        ASSERT_NE(cockpit, nullptr) << key;
        EXPECT_EQ(cockpit->tag, "SteeringHand") << key;
        EXPECT_FALSE(cockpit->ActiveSelf()) << key;
        const auto* view = cockpit->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(view != nullptr && view->mesh != nullptr) << key;
        EXPECT_GT(view->mesh->TriangleCount(), 20u) << key;
        engine::SceneObject* eye = o.Find("DriverEye");
        ASSERT_NE(eye, nullptr) << key;
        const Vector3 e = eye->GetTransform().localPosition;
        const auto* body = o.Find("Body")->GetComponent<engine::MeshRenderer>();
        float roof = 0.0f;
        for (const engine::Vertex& v : body->mesh->vertices) roof = std::max(roof, v.position.y);
        const float bodyY = o.Find("Body")->GetTransform().localPosition.y;
        EXPECT_GT(e.y, bodyY + 0.4f) << key;
        EXPECT_LT(e.y, bodyY + roof) << key;
    }
}

class DrivingTest : public VehicleTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Moves the two path points along a circle about the origin, ahead of the car.
    void FollowCircle(FixedTargets& t, const game::ArcadeCar& car, float radius) {
        const Vector3 p = car.GetTransform().Position();
        const float angle = std::atan2(p.z, p.x);
        auto at = [&](float metresAhead) {
            const float a = angle + metresAhead / radius;
            return Vector3(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
        };
        t.target->SetPosition(at(12.0f));
        t.antTarget->SetPosition(at(30.0f));
    }
};

TEST_P(DrivingTest, HoldsACornerWithoutFlipping) {
    Ground();
    const float radius = 70.0f;
    game::ArcadeCar& car = Spawn(GetParam(), {radius, 0.25f, 0.0f});
    auto& targets = car.Object().AddComponent<FixedTargets>();
    targets.target = &scene().CreateObject("Target").GetTransform();
    targets.antTarget = &scene().CreateObject("AntTarget").GetTransform();
    car.stats = &targets;
    Step(30);
    game::RaceLink::raceStarted = true;
    float worstOff = 0.0f;
    float minUp = 1.0f;
    for (int i = 0; i < 1000; ++i) {  // 20 s, a few laps for the fast cars
        FollowCircle(targets, car, radius);
        Step();
        const Vector3 p = car.GetTransform().Position();
        if (i > 150) worstOff = std::fmax(worstOff, std::fabs(std::hypot(p.x, p.z) - radius));
        minUp = std::fmin(minUp, car.GetTransform().Up().y);
    }
    EXPECT_LT(worstOff, 6.0f) << GetParam() << " drifts off a 70 m circle";
    EXPECT_GT(minUp, 0.9f) << GetParam() << " leans too far";
    EXPECT_GT(car.GetSpeed() * 3.6f, 70.0f) << GetParam() << " is too slow in the corner";
}

TEST_P(DrivingTest, CrossesKerbsAtSpeedAndStaysOnItsWheels) {
    Ground();
    // Three kerbs across the road at an angle, each 12 cm high.
    for (int i = 0; i < 3; ++i) {
        engine::Scene::Batch batch(scene());
        engine::SceneObject& kerb = scene().CreateObject("Kerb");
        kerb.tag = "Track";
        kerb.SetLayer(engine::Layers::NameToLayer("Track"));
        kerb.GetTransform().SetPosition({0.0f, 0.06f, 250.0f + 25.0f * static_cast<float>(i)});
        kerb.GetTransform().SetRotation(
            engine::Quaternion::Euler(0.0f, 25.0f * (i % 2 == 0 ? 1.0f : -1.0f), 0.0f));
        kerb.AddComponent<engine::BoxCollider>().SetSize({20.0f, 0.12f, 0.9f});
    }
    game::ArcadeCar& car = Spawn(GetParam(), {0.0f, 0.25f, 0.0f});
    // The road runs along x = 0: the path points stay on it, ahead of the car.
    auto& targets = car.Object().AddComponent<FixedTargets>();
    targets.target = &scene().CreateObject("Target").GetTransform();
    targets.antTarget = &scene().CreateObject("AntTarget").GetTransform();
    car.stats = &targets;
    Step(30);
    game::RaceLink::raceStarted = true;
    float minUp = 1.0f;
    float worstX = 0.0f;
    for (int i = 0; i < 1000 && car.GetTransform().Position().z < 400.0f; ++i) {
        const float z = car.GetTransform().Position().z;
        targets.target->SetPosition({0.0f, 0.0f, z + 15.0f});
        targets.antTarget->SetPosition({0.0f, 0.0f, z + 40.0f});
        Step();
        if (z > 230.0f) {
            minUp = std::fmin(minUp, car.GetTransform().Up().y);
            worstX = std::fmax(worstX, std::fabs(car.GetTransform().Position().x));
        }
    }
    ASSERT_GT(car.GetTransform().Position().z, 330.0f) << GetParam() << " never got past the kerbs";
    EXPECT_GT(minUp, 0.85f) << GetParam() << " nearly rolled over";
    EXPECT_LT(worstX, 1.5f) << GetParam() << " was thrown off its line";
    EXPECT_GT(car.GetTransform().Up().y, 0.99f) << GetParam();
    for (const game::Axle& axle : car.axles) {
        EXPECT_TRUE(axle.wheelDataL.isOnGround) << GetParam();
        EXPECT_TRUE(axle.wheelDataR.isOnGround) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCar, DrivingTest, ::testing::ValuesIn(CAR_KEYS));

}  // namespace
}  // namespace vehicle_test

/*
 * Checks that a JSON description turns into a tree of scene objects with configured components,
 * and that the field readers fall back to defaults on bad data. The fixture registers one
 * component type under a name; Instantiate finds it through the "type" field and hands its
 * settings to the registered function. Registry and engine loop are shared by the whole process,
 * so both are reset before and after each test.
 */
#include "engine/object_template.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/layers.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

struct Tuned : Component {
    float mass = 1.0f;
    // Starts at -1 to tell the failures apart: -1 means OnCreate never ran, 1 that it ran before
    // the settings were applied.
    float massSeenAtCreate = -1.0f;
    void OnCreate() override { massSeenAtCreate = mass; }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineLoop::Reset();
        Templates::Reset();
        Templates::RegisterComponent("Tuned", [](SceneObject& o, const nlohmann::json& s) {
            // The mass is assigned after AddComponent has returned, so OnCreate must be held back
            // until this function is done.
            o.AddComponent<Tuned>().mass = Templates::ReadFloat(s, "mass", 1.0f);
        });
    }
    void TearDown() override {
        Templates::Reset();
        EngineLoop::Reset();
    }
};

TEST_F(TemplateTest, InstantiateBuildsTheTreeWithSettingsBeforeCreate) {
    auto description = nlohmann::json::parse(R"({
        "name": "Car", "layer": "Vehicle", "tag": "Player",
        "components": [{"type": "Tuned", "mass": 1200}],
        "children": [{"name": "BrakelightGroup", "position": [0, 1, -2], "active": false},
                     {"name": "Body", "components": [{"type": "Nope"}]}]
    })");
    Scene& scene = SceneManager::Active();
    SceneObject& car = Templates::Instantiate(scene, description, {5, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(car.name, "Car(Clone)");
    EXPECT_EQ(car.Layer(), Layers::NameToLayer("Vehicle"));
    EXPECT_EQ(car.tag, "Player");
    auto* tuned = car.GetComponent<Tuned>();
    ASSERT_NE(tuned, nullptr);
    EXPECT_FLOAT_EQ(tuned->massSeenAtCreate, 1200.0f);
    SceneObject* lights = car.Find("BrakelightGroup");
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->ActiveSelf());
    // The child's own x is 0 and the root stands at x 5 unrotated, so its world x is 5. Being
    // inactive hides it neither from Find nor from placement.
    EXPECT_NEAR(lights->GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_NE(car.Find("Body"), nullptr) << "an unknown component type is skipped, not fatal";

    SceneObject& second = Templates::Instantiate(scene, description, {}, Quaternion::Identity());
    EXPECT_NE(&second, &car);
    EXPECT_EQ(second.name, "Car(Clone)");
}

TEST_F(TemplateTest, ReadersKeepDefaultsOnMissingOrMistypedFields) {
    auto j = nlohmann::json::parse(R"({"a": "text", "v": [1, 2], "c": "#ff000080", "n": 3})");
    EXPECT_FLOAT_EQ(Templates::ReadFloat(j, "a", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(Templates::ReadFloat(j, "missing", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(Templates::ReadFloat(j, "n", 7.0f), 3.0f);
    // Two numbers are too few for a Vector3, so the whole default is kept and not just the missing
    // part.
    EXPECT_EQ(Templates::ReadVector3(j, "v", {9, 9, 9}), (Vector3{9, 9, 9}));
    // A UI rect's anchors and an axle's offset are pairs: a wrong length, a text or a number past what a
    // float holds keeps the default.
    auto pairs = nlohmann::json::parse(R"({"v": [1, 2], "three": [1, 2, 3], "text": ["1", 2], "big": [1e300, 0]})");
    EXPECT_EQ(Templates::ReadVector2(pairs, "v", {9, 9}), (Vector2{1, 2}));
    for (const char* key : {"three", "text", "big", "missing"})
        EXPECT_EQ(Templates::ReadVector2(pairs, key, {9, 9}), (Vector2{9, 9})) << key;
    Color c = Templates::ReadColor(j, "c", Color::White());
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // The last pair of digits is alpha: hex 80 is 128, about 0.502 of 255.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
}

}  // namespace

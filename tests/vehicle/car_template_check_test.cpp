/*
 * Runs the car template check over the packaged cars, where an empty string means no problem, and
 * then over deliberately broken copies of one of them. Each broken case loads the template anew,
 * damages one setting in place and looks for the expected words in the returned problem. No scene
 * or physics is needed, since the check works on the JSON alone.
 */
#include "game/vehicle/car_template_check.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources.h"

namespace {

using nlohmann::json;

// A template that fails to load comes back as JSON null, which the is_object assertion catches.
json Template(const char* key) {
    auto description = engine::Resources::LoadJson(std::string("PlayerVehicles/") + key);
    return description ? *description : json();
}

// Returns a reference into the car, so writing through it damages the car itself. Without a match
// the test is marked failed and the car is returned, only to keep the reference valid.
json& Component(json& car, const char* type) {
    for (json& component : car["components"])
        if (component["type"] == type) return component;
    ADD_FAILURE() << "no " << type;
    return car;
}

TEST(CarTemplateCheckTest, EveryPackagedCarPasses) {
    for (const char* key : {"Rookie", "Hatch", "Coupe", "Roadster", "Rally", "Muscle", "GT", "Hyper"}) {
        const json car = Template(key);
        ASSERT_TRUE(car.is_object()) << key;
        EXPECT_EQ(game::CarTemplateCheck::Problem(car), "") << key;
    }
}

// Each case damages one setting of a sound car; the problem names where it is.
TEST(CarTemplateCheckTest, SettingsTheCarCannotDriveWithAreNamed) {
    struct Case {
        const char* named;
        void (*damage)(json& car);
    };
    const Case cases[] = {
        {"RigidBody.mass is 0", [](json& c) { Component(c, "RigidBody")["mass"] = 0; }},
        {"RigidBody.mass is 1000000", [](json& c) { Component(c, "RigidBody")["mass"] = 1e30; }},
        {"ArcadeCar.axles[1].radius is 40",
         [](json& c) { Component(c, "ArcadeCar")["axles"][1]["radius"] = 40; }},
        {"ArcadeCar.axles[0].stiffness is -5",
         [](json& c) { Component(c, "ArcadeCar")["axles"][0]["stiffness"] = -5; }},
        {"ArcadeCar.accelerationCurve tops out at 2 km/h",
         [](json& c) {
             Component(c, "ArcadeCar")["accelerationCurve"] = json{{0, 0}, {10, 2}};
         }},
        {"ArcadeCar.accelerationCurve tops out at 90000 km/h",
         [](json& c) {
             // The string key makes this an object, the other curve form, unlike the list of pairs
             // above.
             Component(c, "ArcadeCar")["accelerationCurve"] = {{"linear", {0, 0, 10, 90000}}};
         }},
        {"ArcadeCar.steerAngleLimit holds more than",
         [](json& c) {
             // 1e300 is finite as a double but beyond the range of a float.
             Component(c, "ArcadeCar")["steerAngleLimit"] = json{{0, 1e300}};
         }},
        {"BoxCollider.size has a side of 0",
         [](json& c) {
             Component(c, "BoxCollider")["size"] = {0, 1, 4};
         }},
        {"an object of the tree is not an object", [](json& c) { c["children"].push_back(nullptr); }},
        {"nested deeper than",
         [](json& c) {
             json* at = &c;
             // Each pass replaces the children with one empty object and steps into it, so the
             // last lies 12 levels below the car.
             for (int i = 0; i < 12; ++i) at = &((*at)["children"] = json::array({json::object()}))[0];
         }},
    };
    for (const Case& c : cases) {
        json car = Template("Rookie");
        c.damage(car);
        const std::string problem = game::CarTemplateCheck::Problem(car);
        // A substring match, so a case can leave out the exact limit.
        EXPECT_NE(problem.find(c.named), std::string::npos) << c.named << " -> " << problem;
    }
}

}  // namespace

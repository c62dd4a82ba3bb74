/*
 * Builds vehicle components on scene objects from JSON settings. RegisterVehicleComponents ties
 * component names to small builder functions; a builder adds its component to the object, then
 * lays the settings it finds over the defaults the component was constructed with. Curves take a
 * longer path: ReadCurve looks up the key, ParseCurve recognises one of several notations, and
 * MonotoneTangents works out slopes when only points are given. Damaged curves, axle lists and
 * wheel lists are logged and leave the defaults in place, so one bad entry does not cost the car
 * its other settings.
 */
#include "game/vehicle/vehicle_components.h"

#include "game/vehicle/visual_components.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/curve.h"
#include "engine/log.h"
#include "engine/object_template.h"
#include "engine/physics/physics_components.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/car_mesh.h"
#include "game/vehicle/check_surface.h"
#include "game/vehicle/circuit_way.h"
#include "game/vehicle/control_selection.h"
#include "game/vehicle/input_info.h"
#include "game/vehicle/sensitivity_controller.h"

namespace game {

using engine::Curve;
using engine::Key;
using nlohmann::json;
namespace Templates = engine::Templates;

namespace {

// Checks the exact length and that the elements are numbers before ParseCurve indexes them.
// Without it the implicit json-to-float conversions there would throw on a string or null, instead
// of letting the curve be reported as damaged.
bool IsNumberArray(const json& j, std::size_t size) {
    if (!j.is_array() || j.size() != size) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

// Tangents for a list of points that keep the curve between neighbouring values (no overshoot past a
// top speed), in the manner of a monotone cubic. The ends take the slope of their segment, so an
// acceleration curve still climbs at its last key instead of creeping up to it.
void MonotoneTangents(std::vector<Key>& keys) {
    const std::size_t n = keys.size();
    // A single key has no segment to take a slope from, and n - 1 slopes would be none, so it
    // keeps the tangents it came with.
    if (n < 2) return;
    std::vector<float> slope(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        // Two keys at the same time, or out of order, count as a flat segment; this avoids
        // dividing by zero.
        slope[i] = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
    }
    // For the points (0, 0), (1, 10), (3, 14) the segment slopes are 10 and 2. The first key gets
    // 10, the last gets 2, and the middle one 2 * 10 * 2 / (10 + 2), about 3.33.
    for (std::size_t i = 0; i < n; ++i) {
        // Stays zero at an inner key where the slopes on its two sides differ in sign or one is
        // flat, so a peak or dip in the list is also the peak or dip of the curve.
        float m = 0.0f;
        if (i == 0) {
            m = slope[0];
        } else if (i == n - 1) {
            m = slope[n - 2];
        } else if (slope[i - 1] * slope[i] > 0.0f) {
            // Harmonic mean: flat where either side is flat, never steeper than the steeper side.
            m = 2.0f * slope[i - 1] * slope[i] / (slope[i - 1] + slope[i]);
        }
        keys[i].inTangent = keys[i].outTangent = m;
    }
}

// Accepts an object holding "linear", "ease" or "keys", tried in that order, or a plain list of
// [time, value] points. A "linear" or "ease" entry that is not four numbers is passed over and the
// next form is tried. `out` is assigned only when the result is true.
bool ParseCurve(const json& j, Curve& out) {
    if (j.is_object()) {
        if (auto it = j.find("linear"); it != j.end() && IsNumberArray(*it, 4)) {
            out = Curve::Linear((*it)[0], (*it)[1], (*it)[2], (*it)[3]);
            return true;
        }
        if (auto it = j.find("ease"); it != j.end() && IsNumberArray(*it, 4)) {
            out = Curve::EaseInOut((*it)[0], (*it)[1], (*it)[2], (*it)[3]);
            return true;
        }
        if (auto it = j.find("keys"); it != j.end() && it->is_array()) {
            std::vector<Key> keys;
            for (const auto& k : *it) {
                // One malformed key rejects the whole curve; skipping it would quietly change the
                // shape.
                if (!IsNumberArray(k, 4)) return false;
                keys.push_back({k[0], k[1], k[2], k[3]});
            }
            // An empty "keys" list still counts as parsed here; ReadCurve turns the empty curve
            // away by its length.
            out = Curve(std::move(keys));
            return true;
        }
        return false;
    }
    if (j.is_array()) {
        std::vector<Key> keys;
        for (const auto& k : j) {
            if (!IsNumberArray(k, 2)) return false;
            // The zero tangents are placeholders that MonotoneTangents overwrites once there are
            // two or more points. A lone point keeps them.
            keys.push_back({k[0], k[1], 0.0f, 0.0f});
        }
        if (keys.empty()) return false;
        MonotoneTangents(keys);
        out = Curve(std::move(keys));
        return true;
    }
    return false;
}

// The axle's present values serve as the fallbacks, so a template needs to list only what differs
// from them.
void ReadAxle(const json& s, Axle& a) {
    a.width = Templates::ReadFloat(s, "width", a.width);
    a.offset = Templates::ReadVector2(s, "offset", a.offset);
    a.steerAngle = Templates::ReadFloat(s, "steerAngle", a.steerAngle);
    a.radius = Templates::ReadFloat(s, "radius", a.radius);
    a.laterialFriction = Templates::ReadFloat(s, "laterialFriction", a.laterialFriction);
    a.rollingFriction = Templates::ReadFloat(s, "rollingFriction", a.rollingFriction);
    a.brakeForceMag = Templates::ReadFloat(s, "brakeForceMag", a.brakeForceMag);
    a.stiffness = Templates::ReadFloat(s, "stiffness", a.stiffness);
    a.damping = Templates::ReadFloat(s, "damping", a.damping);
    a.restitution = Templates::ReadFloat(s, "restitution", a.restitution);
    a.lengthRelaxed = Templates::ReadFloat(s, "lengthRelaxed", a.lengthRelaxed);
    a.antiRollForce = Templates::ReadFloat(s, "antiRollForce", a.antiRollForce);
    a.visualScale = Templates::ReadFloat(s, "visualScale", a.visualScale);
    a.isPowered = Templates::ReadBool(s, "isPowered", a.isPowered);
    a.afterFlightSlipperyK = Templates::ReadFloat(s, "afterFlightSlipperyK", a.afterFlightSlipperyK);
    a.brakeSlipperyK = Templates::ReadFloat(s, "brakeSlipperyK", a.brakeSlipperyK);
    a.handBrakeSlipperyK = Templates::ReadFloat(s, "handBrakeSlipperyK", a.handBrakeSlipperyK);
    a.turnSlipperyK = Templates::ReadFloat(s, "turnSlipperyK", a.turnSlipperyK);
    // A suspension without travel or a wheel without size would divide by zero in the force model.
    if (a.lengthRelaxed <= 0.0f || a.radius <= 0.0f) {
        // Logged before the values are replaced, so the message shows the rejected ones.
        engine::Log::Warning(
            "Axle with lengthRelaxed {} and radius {} cannot carry a car; using 0.55 and 0.3",
            a.lengthRelaxed, a.radius);
        // Both values are replaced even if only one was bad: a radius of 0.4 with a lengthRelaxed
        // of 0 ends up as 0.3 and 0.55.
        a.lengthRelaxed = 0.55f;
        a.radius = 0.3f;
    }
}

// The component is added first because its own defaults are the fallback for each setting read
// below.
void AddArcadeCar(engine::SceneObject& object, const json& s) {
    auto& car = object.AddComponent<ArcadeCar>();
    car.centerOfMass = Templates::ReadVector3(s, "centerOfMass", car.centerOfMass);
    ReadCurve(s, "accelerationCurve", car.accelerationCurve);
    ReadCurve(s, "accelerationCurveReverse", car.accelerationCurveReverse);
    ReadCurve(s, "steerAngleLimit", car.steerAngleLimit);
    ReadCurve(s, "steeringResetSpeed", car.steeringResetSpeed);
    ReadCurve(s, "steeringSpeed", car.steeringSpeed);
    ReadCurve(s, "slipperyAmount", car.slipperyAmount);
    car.debugDraw = Templates::ReadBool(s, "debugDraw", car.debugDraw);
    car.flightStabilizationForce =
        Templates::ReadFloat(s, "flightStabilizationForce", car.flightStabilizationForce);
    car.flightStabilizationDamping =
        Templates::ReadFloat(s, "flightStabilizationDamping", car.flightStabilizationDamping);
    car.handBrakeSlipperyTime = Templates::ReadFloat(s, "handBrakeSlipperyTime", car.handBrakeSlipperyTime);
    car.controllable = Templates::ReadBool(s, "controllable", car.controllable);
    ReadCurve(s, "downForceCurve", car.downForceCurve);
    car.downForce = Templates::ReadFloat(s, "downForce", car.downForce);
    if (auto it = s.find("axles"); it != s.end()) {
        // The count must match exactly, since the entries are paired with the car's axles by
        // position, front first. With any other count none is applied and the car keeps its
        // default axles.
        if (it->is_array() && it->size() == car.axles.size()) {
            for (std::size_t i = 0; i < car.axles.size(); ++i) ReadAxle((*it)[i], car.axles[i]);
        } else {
            engine::Log::Warning("Car '{}': \"axles\" must list exactly two axles (front, rear)",
                                 object.name);
        }
    }
    if (auto it = s.find("wheelVisuals"); it != s.end()) {
        if (it->is_array() && it->size() == car.wheelVisualNames.size()) {
            // An entry that is not a string, such as null, leaves that wheel's default name, so a
            // list can replace some names and keep others. The list must still have its full
            // length.
            for (std::size_t i = 0; i < car.wheelVisualNames.size(); ++i)
                if ((*it)[i].is_string()) car.wheelVisualNames[i] = (*it)[i].get<std::string>();
        } else {
            engine::Log::Warning("Car '{}': \"wheelVisuals\" must name four wheel models", object.name);
        }
    }
}

void AddMeshRenderer(engine::SceneObject& object, const json& s) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // A missing shape gives a box without a warning; only an unrecognised name is logged.
    const std::string shape = Templates::ReadString(s, "shape", "box");
    const engine::Color color = Templates::ReadColor(s, "color", engine::Color::White());
    const engine::Vector3 size = Templates::ReadVector3(s, "size", engine::Vector3::One());
    if (shape == "carBody" || shape == "cockpit") {
        // "style" matters only to the body and the cockpit, which also share "size". A wheel
        // ignores both and is shaped by "width" and "rimColor".
        const CarMesh::BodyStyle& style = CarMesh::StyleNamed(Templates::ReadString(s, "style", "saloon"));
        renderer.mesh =
            shape == "carBody" ? CarMesh::Body(size, color, style) : CarMesh::Cockpit(size, color, style);
    } else if (shape == "wheel") {
        renderer.mesh =
            CarMesh::Wheel(Templates::ReadFloat(s, "width", 0.7f), color,
                           Templates::ReadColor(s, "rimColor", engine::Color(0.75f, 0.75f, 0.78f)));
    } else {
        if (shape != "box")
            engine::Log::Warning("Mesh shape '{}' on '{}' is unknown; drawing a box", shape, object.name);
        renderer.mesh = CarMesh::Box(size, color);
    }
    renderer.emission = Templates::ReadFloat(s, "emission", renderer.emission);
    renderer.castsShadow = Templates::ReadBool(s, "castsShadow", renderer.castsShadow);
    renderer.visible = Templates::ReadBool(s, "visible", renderer.visible);
}

}  // namespace

// An absent key is normal and silently keeps the default; a key that is present but unusable keeps
// it too, with a warning.
void ReadCurve(const json& settings, const char* key, Curve& curve) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    // Parsing goes into a local curve, so the caller's curve is replaced only after the result has
    // passed both checks below.
    Curve parsed;
    if (!ParseCurve(*it, parsed) || parsed.Length() == 0) {
        engine::Log::Warning("Curve setting '{}' is damaged; keeping its default", key);
        return;
    }
    curve = std::move(parsed);
}

// Only ties names to builders; no component is created until one of the builders is run on an
// object.
void RegisterVehicleComponents() {
    engine::RegisterPhysicsComponents();
    Templates::RegisterComponent("ArcadeCar", AddArcadeCar);
    Templates::RegisterComponent("MeshRenderer", AddMeshRenderer);
    Templates::RegisterComponent("CheckSurface", [](engine::SceneObject& object, const json& s) {
        auto& c = object.AddComponent<CheckSurface>();
        c.maxAvoidingSteer = Templates::ReadFloat(s, "maxAvoidingSteer", c.maxAvoidingSteer);
        c.minAvoidingSteer = Templates::ReadFloat(s, "minAvoidingSteer", c.minAvoidingSteer);
        c.maxAvoidingOffset = Templates::ReadFloat(s, "maxAvoidingOffset", c.maxAvoidingOffset);
    });
    // The car templates carry their wheel and spark visuals.
    RegisterVisualComponents();
    // The screen components: their panels, buttons and sliders are linked by the screen's builder.
    Templates::RegisterComponent("ControlSelection", [](engine::SceneObject& object, const json& s) {
        auto& c = object.AddComponent<ControlSelection>();
        c.blue = Templates::ReadString(s, "blue", c.blue);
        c.red = Templates::ReadString(s, "red", c.red);
    });
    // The settings are ignored here: the component starts with its built-in values and with null
    // slider pointers.
    Templates::RegisterComponent("SensitivityController", [](engine::SceneObject& object, const json&) {
        object.AddComponent<SensitivityController>();
    });
    Templates::RegisterComponent(
        "InputInfo", [](engine::SceneObject& object, const json&) { object.AddComponent<InputInfo>(); });
    Templates::RegisterComponent("CircuitWay", [](engine::SceneObject& object, const json& s) {
        auto& c = object.AddComponent<CircuitWay>();
        c.color = Templates::ReadColor(s, "color", c.color);
    });
}

}  // namespace game

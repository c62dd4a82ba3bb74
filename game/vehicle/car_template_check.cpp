/*
 * Looks for the first thing wrong in a car template and returns it as a sentence, or an empty
 * string if nothing is found. Problem walks the object tree from the root; each component goes by
 * its type to a range table, the box check or the car check, which goes on to axles and curves. A
 * text found at the bottom is handed straight up, which ends the search. One object counter, owned
 * by Problem, is shared by the whole walk.
 */
#include "game/vehicle/car_template_check.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

namespace game::CarTemplateCheck {
namespace {

using nlohmann::json;

constexpr int MAX_OBJECTS = 256;  // objects in the whole template tree
// The root has depth 0, so objects down to depth 8 pass and one at depth 9 is refused.
constexpr int MAX_DEPTH = 8;
constexpr std::size_t MAX_COMPONENTS = 32;  // on one object
constexpr std::size_t MAX_CURVE_NUMBERS = 256;
constexpr double MAX_CURVE_VALUE = 1e6;
constexpr double MIN_TOP_SPEED = 20.0;  // km/h: slower cars never finish a lap in the race's time limit
constexpr double MAX_TOP_SPEED = 500.0;

struct Range {
    const char* key;
    double lo, hi;
};

// Component settings that the physics step divides by, integrates or sizes the car with.
constexpr Range BODY_RANGES[] = {{"mass", 100.0, 20000.0}, {"drag", 0.0, 10.0}, {"angularDrag", 0.0, 100.0}};
constexpr Range COLLIDER_RANGES[] = {{"radius", 0.05, 10.0}};
// Keys are matched letter for letter with the template, "laterialFriction" included. A row whose
// key differs from the template's finds nothing and so checks nothing.
constexpr Range AXLE_RANGES[] = {{"width", 0.5, 4.0},
                                 {"radius", 0.1, 1.5},
                                 {"stiffness", 1.0, 1e6},
                                 {"damping", 0.0, 1e6},
                                 {"lengthRelaxed", 0.05, 2.0},
                                 {"antiRollForce", 0.0, 1e6},
                                 {"brakeForceMag", 0.0, 1000.0},
                                 {"laterialFriction", 0.0, 10.0},
                                 {"rollingFriction", 0.0, 10.0},
                                 {"steerAngle", -90.0, 90.0},
                                 {"visualScale", 0.01, 10.0}};
constexpr Range CAR_RANGES[] = {{"downForce", 0.0, 1000.0},
                                {"flightStabilizationForce", 0.0, 1000.0},
                                {"flightStabilizationDamping", 0.0, 1000.0},
                                {"handBrakeSlipperyTime", 0.0, 60.0}};
constexpr const char* CURVES[] = {
    "accelerationCurve", "accelerationCurveReverse", "steerAngleLimit", "steeringResetSpeed",
    "steeringSpeed",     "slipperyAmount",           "downForceCurve"};

// Shortens the six decimals of std::to_string: 0.1 goes from "0.100000" to "0.1", and 40 from
// "40.000000" through "40." to "40". The decimal point stops the trimming, so the zeros of a whole
// number such as 500 survive.
std::string Describe(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// A number field outside its range; a missing or mistyped one is left to the template reader.
std::string OutOfRange(const json& settings, const std::string& where, const Range& range) {
    const auto it = settings.find(range.key);
    if (it == settings.end() || !it->is_number()) return {};
    const double value = it->get<double>();
    // Both bounds are allowed. The test asks whether the value is inside, so a NaN, which fails
    // every comparison, counts as outside.
    if (value >= range.lo && value <= range.hi) return {};
    return where + "." + range.key + " is " + Describe(value) + ", outside " + Describe(range.lo) + " to " +
           Describe(range.hi);
}

// The table's length is deduced from the array, so a row added to a table is checked with no count
// to update.
template <std::size_t N>
std::string FirstOutOfRange(const json& settings, const std::string& where, const Range (&ranges)[N]) {
    for (const Range& range : ranges)
        if (std::string problem = OutOfRange(settings, where, range); !problem.empty()) return problem;
    return {};
}

// Every number of a curve finite and bounded, and not too many of them.
bool CurveNumbersFit(const json& j, std::size_t& count) {
    // The count runs on through the recursion, so nesting numbers in arrays or objects does not
    // get round the limit. A NaN fails the comparison and is refused; strings and booleans are
    // neither counted nor refused.
    if (j.is_number()) return ++count <= MAX_CURVE_NUMBERS && std::fabs(j.get<double>()) <= MAX_CURVE_VALUE;
    if (j.is_array() || j.is_object())
        for (const json& v : j)
            if (!CurveNumbersFit(v, count)) return false;
    return count <= MAX_CURVE_NUMBERS;
}

// The value of the curve's last key, in any of the forms the template reader takes; NaN when unknown.
double LastValue(const json& curve) {
    // A pointer lets the code below treat a bare array and the array under "keys" alike without
    // copying either.
    const json* points = &curve;
    if (curve.is_object()) {
        // These forms hold exactly four entries, the last being the final value: {"linear": [0, 0,
        // 5, 180]} gives 180. With another length the form is passed over and "keys" is tried.
        for (const char* form : {"linear", "ease"})
            if (const auto it = curve.find(form); it != curve.end() && it->is_array() && it->size() == 4)
                return (*it)[3].is_number() ? (*it)[3].get<double>() : NAN;
        const auto keys = curve.find("keys");
        if (keys == curve.end()) return NAN;
        points = &*keys;
    }
    if (!points->is_array() || points->empty()) return NAN;
    // The last key is the last one written; the keys are not sorted here. [[0, 0], [5, 180]] gives
    // 180.
    const json& last = points->back();
    return last.is_array() && last.size() > 1 && last[1].is_number() ? last[1].get<double>()
                                                                             : NAN;
}

std::string CheckCurves(const json& car) {
    for (const char* key : CURVES) {
        const auto it = car.find(key);
        if (it == car.end()) continue;
        // Starts again for each curve, so the limit applies per curve and not to the car as a
        // whole.
        std::size_t count = 0;
        if (!CurveNumbersFit(*it, count))
            return std::string("ArcadeCar.") + key + " holds more than " + std::to_string(MAX_CURVE_NUMBERS) +
                   " numbers or one beyond " + Describe(MAX_CURVE_VALUE);
    }
    if (const auto it = car.find("accelerationCurve"); it != car.end()) {
        const double topSpeed = LastValue(*it);
        // NaN means that no final value could be read. It has to be tested for, though it would
        // pass the comparisons anyway, to make clear that an unknown top speed is let through.
        if (!std::isnan(topSpeed) && (topSpeed < MIN_TOP_SPEED || topSpeed > MAX_TOP_SPEED))
            return "ArcadeCar.accelerationCurve tops out at " + Describe(topSpeed) + " km/h, outside " +
                   Describe(MIN_TOP_SPEED) + " to " + Describe(MAX_TOP_SPEED);
    }
    return {};
}

std::string CheckCar(const json& car) {
    if (std::string problem = FirstOutOfRange(car, "ArcadeCar", CAR_RANGES); !problem.empty()) return problem;
    if (const auto axles = car.find("axles"); axles != car.end() && axles->is_array()) {
        for (std::size_t i = 0; i < axles->size(); ++i) {
            const json& axle = (*axles)[i];
            // An entry that is not an object has no fields to look up, so it is skipped, but it
            // still uses up its index in the messages, which count from 0.
            if (!axle.is_object()) continue;
            const std::string where = "ArcadeCar.axles[" + std::to_string(i) + "]";
            if (std::string problem = FirstOutOfRange(axle, where, AXLE_RANGES); !problem.empty())
                return problem;
        }
    }
    return CheckCurves(car);
}

std::string CheckBox(const json& box) {
    const auto size = box.find("size");
    if (size == box.end() || !size->is_array()) return {};
    // A side of 0 is refused and one of exactly 50 passes. Entries that are not numbers are
    // skipped.
    for (const json& side : *size)
        if (side.is_number() && !(side.get<double>() > 0.0 && side.get<double>() <= 50.0))
            return "BoxCollider.size has a side of " + Describe(side.get<double>()) + ", outside 0 to 50";
    return {};
}

std::string CheckComponent(const json& component) {
    if (!component.is_object()) return {};
    const auto type = component.find("type");
    if (type == component.end() || !type->is_string()) return {};
    // Borrows the string instead of copying it. get_ref throws on a value of another type, so the
    // is_string test has to come first.
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "RigidBody") return FirstOutOfRange(component, "RigidBody", BODY_RANGES);
    if (name == "SphereCollider") return FirstOutOfRange(component, "SphereCollider", COLLIDER_RANGES);
    if (name == "BoxCollider") return CheckBox(component);
    if (name == "ArcadeCar") return CheckCar(component);
    // Other component types have no limits here and pass.
    return {};
}

std::string CheckObject(const json& object, int depth, int& objects) {
    if (!object.is_object()) return "an object of the tree is not an object";
    // Count and depth are tested before the object's contents are read, so an oversized tree ends
    // the recursion early instead of being walked to its end.
    if (++objects > MAX_OBJECTS) return "the tree has more than " + std::to_string(MAX_OBJECTS) + " objects";
    if (depth > MAX_DEPTH) return "the tree is nested deeper than " + std::to_string(MAX_DEPTH) + " levels";
    if (const auto components = object.find("components");
        components != object.end() && components->is_array()) {
        if (components->size() > MAX_COMPONENTS)
            return "an object has more than " + std::to_string(MAX_COMPONENTS) + " components";
        for (const json& component : *components)
            if (std::string problem = CheckComponent(component); !problem.empty()) return problem;
    }
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
            if (std::string problem = CheckObject(child, depth + 1, objects); !problem.empty())
                return problem;
    return {};
}

}  // namespace

std::string Problem(const json& description) {
    int objects = 0;
    return CheckObject(description, 0, objects);
}

}  // namespace game::CarTemplateCheck

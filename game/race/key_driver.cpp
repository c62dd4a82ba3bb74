#include "game/race/key_driver.h"

#include <cmath>

#include "engine/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/race/qte_gui_buttons.h"
#include "game/race/race_manager.h"
#include "game/race/waypoint_circuit.h"
#include "game/vehicle/arcade_car.h"

namespace game {

using engine::KeyCode;
using engine::Vector3;

namespace {

// Where a player looks: this far down the road, and further the faster the car goes (metres, and
// metres per m/s of speed: seconds of travel).
constexpr float AIM_BASE_METRES = 9.0f;
constexpr float AIM_SECONDS = 0.55f;
// A road ahead within this angle of the nose (degrees) is straight ahead: the hands stay off.
constexpr float STRAIGHT_AHEAD_DEGREES = 2.5f;
// Looking for the car on the lap: a short way behind where it was and further ahead (metres), in
// steps of this many metres; once the whole lap, when the car is first seen or has been put back.
constexpr float SEARCH_BEHIND_METRES = 10.0f;
constexpr float SEARCH_AHEAD_METRES = 40.0f;
constexpr float SEARCH_STEP_METRES = 1.0f;
constexpr float LAP_SEARCH_STEP_METRES = 2.0f;
// Further than this from where the road was found, the car has been moved (a respawn): search again.
constexpr float LOST_METRES = 25.0f;
// A slower car this far ahead (metres) and this close to the car's line (metres either side) is in the
// way: the driver aims to pass it this far to the side of it (metres), on the side with more road.
constexpr float TRAFFIC_AHEAD_METRES = 28.0f;
constexpr float TRAFFIC_LINE_METRES = 2.4f;
constexpr float PASS_BESIDE_METRES = 3.6f;
// A car being passed is passed once it is this far behind (metres, about a car's length), or this far
// to the side (metres) or out of the race.
constexpr float PASSED_METRES = 4.0f;
constexpr float ALONGSIDE_METRES = 6.0f;

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

}  // namespace

KeyDriver::Keys KeyDriver::Decide(Vector3 carPosition, Vector3 carForward, Vector3 aimPoint, bool promptShown) {
    Keys keys;
    keys.brake = promptShown;
    const Vector3 forward = Flat(carForward);
    const Vector3 toAim = Flat(aimPoint - carPosition);
    if (forward.SqrMagnitude() <= 0.0f || toAim.SqrMagnitude() <= 0.0f) return keys;
    const Vector3 f = forward.Normalized();
    const Vector3 d = toAim.Normalized();
    // Positive to the right: the up component of cross(forward, towards the aim).
    const float toTheRight = f.z * d.x - f.x * d.z;
    const float angle = std::atan2(toTheRight, Vector3::Dot(f, d)) * engine::Mathf::Rad2Deg;
    keys.right = angle > STRAIGHT_AHEAD_DEGREES;
    keys.left = angle < -STRAIGHT_AHEAD_DEGREES;
    return keys;
}

void KeyDriver::OnDisable() {
    Press({});
    held_ = {};
    count_ = 0;
}

void KeyDriver::OnPhysicsStep() {
    stepClock_ += engine::Time::FixedDeltaTime();
    if (!FindRace()) {
        // Nothing to drive (menus, the grid, after the finish): hands off, nothing remembered.
        count_ = 0;
        if (!(held_ == Keys{})) Press(held_ = {});
        return;
    }
    Remember(stepClock_, Look());
    const Keys keys = Reached(stepClock_);
    if (!(keys == held_)) Press(held_ = keys);
}

bool KeyDriver::FindRace() {
    RaceManager* race = RaceManager::instance;
    ArcadeCar* car = race != nullptr && race->raceStarted && race->playerClone != nullptr
                         ? race->playerClone->GetComponent<ArcadeCar>()
                         : nullptr;
    if (car != car_) {
        car_ = car;
        routeDistance_ = -1.0f;
        engine::Scene* scene = car != nullptr ? &car->GetScene() : nullptr;
        circuit_ = scene != nullptr ? scene->FindComponent<WaypointCircuit>() : nullptr;
        prompt_ = scene != nullptr ? scene->FindComponent<QtEGuiButtons>(true) : nullptr;
        rivals_.clear();
        passing_ = nullptr;
        if (scene != nullptr) scene->FindComponents<ArcadeCar>(rivals_);
        std::erase(rivals_, car);
    }
    // After the finish the computer drives; the keys no longer matter.
    return car_ != nullptr && car_->controllable && car_->rb != nullptr && circuit_ != nullptr;
}

KeyDriver::Keys KeyDriver::Look() {
    const Vector3 position = car_->GetTransform().Position();
    const Vector3 velocity = car_->rb->Velocity();
    const float speed = Flat(velocity).Magnitude();
    const float here = NearestRouteDistance(position);
    const Vector3 aim = AimPoint(position, car_->GetTransform().Forward(), speed, here);
    // A person steers for where the car will be once the hands move, not where it is.
    const Vector3 then = position + velocity * reactionSeconds;
    const bool promptShown = prompt_ != nullptr && prompt_->brakeZoneEnabled && !ignoreBrakePrompt;
    return Decide(then, car_->GetTransform().Forward(), aim, promptShown);
}

Vector3 KeyDriver::AimPoint(Vector3 position, Vector3 forward, float speed, float here) {
    const RoutePoint road = circuit_->GetRoutePoint(here + AIM_BASE_METRES + AIM_SECONDS * speed);
    const Vector3 across = Vector3::Cross(Vector3::Up(), road.direction).Normalized();  // to the right
    float ahead = 0.0f;
    const ArcadeCar* inTheWay = CarInTheWay(position, forward, speed, ahead);
    if (inTheWay != nullptr && inTheWay != passing_) {
        // Beside the other car, on the side of the road's centre it leaves free.
        const Vector3 besideRoad = circuit_->GetRoutePosition(here + ahead);
        const float otherRight = Vector3::Dot(inTheWay->GetTransform().Position() - besideRoad, across);
        passing_ = inTheWay;
        passSide_ = otherRight > 0.0f ? -1.0f : 1.0f;
    } else if (inTheWay == nullptr && passing_ != nullptr && !Alongside(*passing_, position, forward)) {
        passing_ = nullptr;
    }
    if (passing_ == nullptr) return road.position;
    // A person keeps out beside the car being passed until it is behind, not back into its path.
    return passing_->GetTransform().Position() + across * (passSide_ * PASS_BESIDE_METRES);
}

bool KeyDriver::Alongside(const ArcadeCar& other, Vector3 position, Vector3 forward) {
    if (!other.Object().ActiveInHierarchy()) return false;
    const Vector3 f = Flat(forward).Normalized();
    const Vector3 offset = Flat(other.GetTransform().Position() - position);
    const float along = Vector3::Dot(offset, f);
    const float beside = std::fabs(f.z * offset.x - f.x * offset.z);
    return along > -PASSED_METRES && along < TRAFFIC_AHEAD_METRES && beside < ALONGSIDE_METRES;
}

const ArcadeCar* KeyDriver::CarInTheWay(Vector3 position, Vector3 forward, float speed, float& ahead) const {
    const Vector3 f = Flat(forward).Normalized();
    const Vector3 right(f.z, 0.0f, -f.x);
    const ArcadeCar* nearest = nullptr;
    float nearestAhead = TRAFFIC_AHEAD_METRES;
    for (const ArcadeCar* rival : rivals_) {
        if (rival == nullptr || !rival->Object().ActiveInHierarchy() || rival->rb == nullptr) continue;
        const Vector3 offset = Flat(rival->GetTransform().Position() - position);
        const float along = Vector3::Dot(offset, f);
        if (along <= 0.0f || along >= nearestAhead) continue;
        if (std::fabs(Vector3::Dot(offset, right)) > TRAFFIC_LINE_METRES) continue;
        if (Vector3::Dot(rival->rb->Velocity(), f) >= speed) continue;  // pulling away: no matter
        nearest = rival;
        nearestAhead = along;
    }
    if (nearest != nullptr) ahead = nearestAhead;
    return nearest;
}

float KeyDriver::NearestRouteDistance(Vector3 position) {
    auto nearest = [&](float from, float to, float step) {
        float best = from;
        float bestSqr = (circuit_->GetRoutePosition(from) - position).SqrMagnitude();
        for (float d = from + step; d <= to; d += step) {
            const float sqr = (circuit_->GetRoutePosition(d) - position).SqrMagnitude();
            if (sqr < bestSqr) best = d, bestSqr = sqr;
        }
        return best;
    };
    const bool lost = routeDistance_ < 0.0f ||
                      (circuit_->GetRoutePosition(routeDistance_) - position).SqrMagnitude() >
                          LOST_METRES * LOST_METRES;
    if (lost) {
        routeDistance_ = nearest(0.0f, circuit_->Length, LAP_SEARCH_STEP_METRES);
    } else {
        routeDistance_ = nearest(routeDistance_ - SEARCH_BEHIND_METRES, routeDistance_ + SEARCH_AHEAD_METRES,
                                 SEARCH_STEP_METRES);
    }
    // Kept within the lap so that the search window never drifts far from the route's start.
    if (circuit_->Length > 0.0f) routeDistance_ = std::fmod(routeDistance_ + circuit_->Length, circuit_->Length);
    return routeDistance_;
}

void KeyDriver::Remember(double now, Keys keys) {
    if (count_ == QUEUE_SIZE) {
        head_ = (head_ + 1) % QUEUE_SIZE;
        --count_;
    }
    queue_[(head_ + count_) % QUEUE_SIZE] = {now, keys};
    ++count_;
}

KeyDriver::Keys KeyDriver::Reached(double now) {
    // Half a step of slack: a decision made exactly one reaction ago is due now, whatever the rounding.
    const double due = now - reactionSeconds + 0.5 * engine::Time::FixedDeltaTime();
    Keys keys = held_;
    while (count_ > 0 && queue_[head_].time <= due) {
        keys = queue_[head_].keys;
        head_ = (head_ + 1) % QUEUE_SIZE;
        --count_;
    }
    return keys;
}

// As the window's keyboard feeder does: the keys themselves, and the axes the arrows make.
void KeyDriver::Press(Keys keys) {
    engine::Input::SetKey(KeyCode::Left, keys.left);
    engine::Input::SetKey(KeyCode::Right, keys.right);
    engine::Input::SetKey(KeyCode::Down, keys.brake);
    engine::Input::SetAxis(engine::Input::HORIZONTAL, (keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f));
    engine::Input::SetAxis(engine::Input::VERTICAL, keys.brake ? -1.0f : 0.0f);
}

}  // namespace game

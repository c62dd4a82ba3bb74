#include "game/vehicle/skid_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_loop.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "game/vehicle/arcade_car.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Marks float this far above the road so they never flicker into it (metres).
constexpr float MARK_LIFT = 0.025f;
// Puffs are thrown out this often while a wheel keeps raising them (seconds).
constexpr float PUFF_INTERVAL = 0.07f;
constexpr float PUFF_LIFE = 1.3f;
// A hand brake locks the wheels into marks only above this speed (m/s).
constexpr float LOCKED_MARK_SPEED = 5.0f;

bool OnRoad(const engine::RaycastHit& hit) {
    return hit.collider != nullptr && hit.collider->Object().tag == "Track";
}

}  // namespace

void SkidMarks::OnCreate() { found_.reserve(MAX_CARS * 2); }

void SkidMarks::OnFrame() {
    // Marks and puffs are only ever drawn: a headless race lays none.
    if (!engine::EngineLoop::Drawing()) return;
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) return;
    TrackCars();
    puffClock_ += dt;
    puffNow_ = puffClock_ >= PUFF_INTERVAL;
    if (puffNow_) puffClock_ = 0.0f;
    for (std::size_t c = 0; c < MAX_CARS; ++c) {
        if (cars_[c] == nullptr || cars_[c]->rb == nullptr) continue;
        for (int wheel = 0; wheel < 4; ++wheel)
            UpdateWheel(*cars_[c], wheel / 2, wheel % 2 == 0,
                        trails_[c * 4 + static_cast<std::size_t>(wheel)]);
    }
    AgePuffs(dt);
}

// The cars keep their slots while they race; a slot whose car went (knocked out, respawned as another
// object) starts its trails afresh, so no mark joins two cars. The scene is searched again only when its
// components have changed: a search reads every component of the scene, hundreds of them.
void SkidMarks::TrackCars() {
    const std::uint64_t version = GetScene().ComponentSetVersion();
    if (searched_ && version == searchedVersion_) return;
    searched_ = true;
    searchedVersion_ = version;
    found_.clear();
    GetScene().FindComponents(found_);
    for (std::size_t c = 0; c < MAX_CARS; ++c) {
        ArcadeCar* car = c < found_.size() ? found_[c] : nullptr;
        if (car == cars_[c]) continue;
        cars_[c] = car;
        for (int w = 0; w < 4; ++w) trails_[c * 4 + static_cast<std::size_t>(w)].laying = false;
    }
}

void SkidMarks::UpdateWheel(const ArcadeCar& car, int axleIndex, bool left, Trail& trail) {
    const Axle& axle = car.axles[static_cast<std::size_t>(axleIndex)];
    const WheelData& wheel = left ? axle.wheelDataL : axle.wheelDataR;
    if (!wheel.isOnGround) {
        trail.laying = false;
        return;
    }
    const Vector3 at = wheel.touchPoint.point;
    const Vector3 velocity = car.rb->GetPointVelocity(at);
    const Quaternion steer =
        car.GetTransform().Rotation() * Quaternion::Euler(0.0f, wheel.yawRad * engine::Mathf::Rad2Deg, 0.0f);
    const float sideways = std::fabs(Vector3::Dot(velocity, steer * Vector3::Right()));
    const float speed = velocity.Magnitude();
    const bool locked = (left ? axle.handBrakeLeft : axle.handBrakeRight) && speed > LOCKED_MARK_SPEED;
    const bool sliding = sideways > slideSpeed || locked;
    const bool road = OnRoad(wheel.touchPoint);

    if (sliding && road) {
        const Vector3 normal =
            wheel.touchPoint.normal.Magnitude() > 1e-4f ? wheel.touchPoint.normal : Vector3::Up();
        if (!trail.laying) {
            trail.last = at;
            trail.laying = true;
        } else if (Vector3::Distance(trail.last, at) >= segmentLength) {
            const float strength = std::clamp(
                (std::max(sideways, locked ? slideSpeed * 2.0f : 0.0f) - slideSpeed) / (slideSpeed * 3.0f) +
                    0.35f,
                0.0f, 1.0f);
            AddMark(trail.last, at, normal, axle.radius * widthShare, strength);
            trail.last = at;
        }
    } else {
        trail.laying = false;
    }
    if (!puffNow_) return;
    const bool dusty = !road && speed > dustSpeed && axleIndex == 1;
    const bool smoky = road && sliding && sideways > slideSpeed * 2.0f;
    if (dusty || smoky) AddPuff(at, velocity, smoky);
}

void SkidMarks::AddMark(Vector3 from, Vector3 to, Vector3 normal, float width, float strength) {
    Vector3 along = to - from;
    Vector3 side = Vector3::Cross(normal, along);
    if (side.Magnitude() < 1e-5f) return;
    side = side.Normalized() * (width * 0.5f);
    const Vector3 lift = normal.Normalized() * MARK_LIFT;
    Mark& mark = marks_[markNext_];
    mark.corners[0] = from - side + lift;
    mark.corners[1] = from + side + lift;
    mark.corners[2] = to + side + lift;
    mark.corners[3] = to - side + lift;
    mark.strength = strength;
    markNext_ = (markNext_ + 1) % MAX_MARKS;
    markCount_ = std::min(markCount_ + 1, MAX_MARKS);
}

void SkidMarks::AddPuff(Vector3 at, Vector3 carVelocity, bool smoke) {
    auto spread = [this] {
        spread_ = spread_ * 1664525u + 1013904223u;
        return static_cast<float>(spread_ >> 8) / static_cast<float>(1u << 24) - 0.5f;
    };
    Puff& puff = puffs_[puffNext_];
    puff.position = at + Vector3{spread() * 0.4f, 0.15f, spread() * 0.4f};
    // Thrown back with a share of the car's speed, and up.
    puff.velocity = carVelocity * 0.25f + Vector3{spread() * 1.5f, 1.0f + spread(), spread() * 1.5f};
    puff.age = 0.0f;
    puff.life = PUFF_LIFE * (1.0f + spread() * 0.4f);
    puff.size = smoke ? 1.1f : 1.4f;
    puff.smoke = smoke;
    puffNext_ = (puffNext_ + 1) % MAX_PUFFS;
    puffCount_ = std::min(puffCount_ + 1, MAX_PUFFS);
}

// Puffs slow in the air and rise; the oldest ones that have died are dropped from the front.
void SkidMarks::AgePuffs(float dt) {
    const float drag = std::exp(-2.5f * dt);
    for (std::size_t i = 0; i < puffCount_; ++i) {
        Puff& puff = puffs_[(puffNext_ + MAX_PUFFS - puffCount_ + i) % MAX_PUFFS];
        puff.age += dt;
        puff.position = puff.position + puff.velocity * dt;
        puff.velocity = puff.velocity * drag + Vector3{0.0f, 0.4f * dt, 0.0f};
    }
    while (puffCount_ > 0 && PuffAt(0).age >= PuffAt(0).life) --puffCount_;
}

}  // namespace game

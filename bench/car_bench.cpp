// The cost of one car's physics step: ArcadeCar (twelve suspension rays, tyre, brake and engine forces)
// against Bullet's own btRaycastVehicle (four rays and Bullet's friction model) on the same track-sized
// triangle mesh, with the same mass, eight cars each, driven straight. Only the cars' own step is timed;
// the rigid-body integration that follows it is left out on both sides. Also counts heap allocations
// per car-step on our side, which must be 0 once the cars are rolling.
//
// The allocation count covers the whole step, the world's included: every allocation that reaches the
// system, through operator new or Bullet's allocator, counts.
//
//   build/bench/car_bench                          Google Benchmark runs, then a SUMMARY line
//   build/bench/car_bench --callgrind-steps=N      N plain steps of each, for
//       valgrind --tool=callgrind --toggle-collect='game::ArcadeCar::OnPhysicsStep()' ...
//       valgrind --tool=callgrind --toggle-collect='btRaycastVehicle::updateVehicle(float)' ...

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "bench/support/median_reporter.h"
#include "engine/engine_loop.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/object_template.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/vehicle/arcade_car.h"
#include "game/vehicle/race_link.h"
#include "game/vehicle/vehicle_components.h"

namespace {

constexpr int CARS = 8;
constexpr float DT = 0.02f;
constexpr float ROAD_LENGTH = 2000.0f;  // metres along z, centred on 0
constexpr float ROAD_WIDTH = 60.0f;
constexpr float CELL = 2.0f;  // quads of the road mesh: 40 000 triangles in all
constexpr float LANE = 6.0f;
constexpr float WRAP_Z = 850.0f;  // cars that get this far are moved back (untimed), speed kept
constexpr int WARM_UP_STEPS = 200;
constexpr const char* CAR_KEY = "GT";

engine::Mesh RoadMesh() {
    engine::Mesh mesh;
    const int along = static_cast<int>(ROAD_LENGTH / CELL);
    const int across = static_cast<int>(ROAD_WIDTH / CELL);
    for (int i = 0; i < along; ++i) {
        for (int j = 0; j < across; ++j) {
            const float z0 = -ROAD_LENGTH * 0.5f + static_cast<float>(i) * CELL;
            const float x0 = -ROAD_WIDTH * 0.5f + static_cast<float>(j) * CELL;
            // A gentle unevenness so the suspension works.
            auto y = [](float x, float z) { return 0.02f * std::sin(z * 0.7f) * std::cos(x * 1.3f); };
            mesh.AddQuad({x0, y(x0, z0), z0}, {x0, y(x0, z0 + CELL), z0 + CELL},
                         {x0 + CELL, y(x0 + CELL, z0 + CELL), z0 + CELL}, {x0 + CELL, y(x0 + CELL, z0), z0},
                         engine::Color(0.3f, 0.3f, 0.32f));
        }
    }
    return mesh;
}

float StartX(int i) { return (static_cast<float>(i) - (CARS - 1) * 0.5f) * LANE; }

// ---------------------------------------------------------------- our cars

// The race progress of a bench car: two points ahead in its own lane, moved along with it (untimed).
struct LaneTargets : engine::Component, game::PathTargets {};

class ArcadeFixture {
public:
    ArcadeFixture() {
        engine::EngineLoop::Reset(1);
        engine::Log::SetEchoToStderr(false);
        game::RaceLink::Reset();
        game::RegisterVehicleComponents();
        engine::Scene& scene = engine::SceneManager::Active();
        {
            engine::Scene::Batch batch(scene);
            engine::SceneObject& road = scene.CreateObject("Road");
            road.tag = "Track";
            road.SetLayer(engine::Layers::NameToLayer("Track"));
            road.AddComponent<engine::MeshCollider>(std::make_shared<engine::Mesh>(RoadMesh()));
        }
        const std::optional<nlohmann::json> description =
            engine::Resources::LoadJson(std::string("PlayerVehicles/") + CAR_KEY);
        if (!description) {
            std::fprintf(stderr, "car template %s missing\n", CAR_KEY);
            std::exit(1);
        }
        for (int i = 0; i < CARS; ++i) {
            engine::SceneObject& o = engine::Templates::Instantiate(
                scene, *description, {StartX(i), 0.25f, -900.0f}, engine::Quaternion::Identity());
            game::ArcadeCar* car = o.GetComponent<game::ArcadeCar>();
            auto& lane = o.AddComponent<LaneTargets>();
            lane.target = &scene.CreateObject("Target").GetTransform();
            lane.antTarget = &scene.CreateObject("AntTarget").GetTransform();
            car->stats = &lane;
            lanes_.push_back(&lane);
            cars_.push_back(car);
        }
        MoveTargets();
        // Settle on the grid, then start the race and get the cars rolling.
        for (int i = 0; i < 30; ++i) engine::EngineLoop::Frame(DT);
        game::RaceLink::raceStarted = true;
        world_ = &scene.Module<engine::PhysicsWorld>();
        mass = cars_[0]->rb->Mass();
        for (int i = 0; i < WARM_UP_STEPS; ++i) Step();
    }

    // One physics step of every car (timed by the caller), then the world (untimed).
    double Step() {
        const auto start = std::chrono::steady_clock::now();
        engine::Time::BeginPhysicsStep();
        for (game::ArcadeCar* car : cars_) car->OnPhysicsStep();
        engine::Time::EndPhysicsStep();
        const auto end = std::chrono::steady_clock::now();
        world_->PhysicsStep(DT);
        for (game::ArcadeCar* car : cars_) {
            engine::Transform& t = car->GetTransform();
            if (t.Position().z <= WRAP_Z) continue;
            // Teleport puts the body itself there at once (a moved transform would reach the body only
            // at the next world step, after the car has read its velocities); the motion is kept.
            const engine::Vector3 v = car->rb->Velocity();
            const engine::Vector3 w = car->rb->AngularVelocity();
            car->rb->Teleport(t.Position() - engine::Vector3(0.0f, 0.0f, 1700.0f), t.Rotation());
            car->rb->SetVelocity(v);
            car->rb->SetAngularVelocity(w);
        }
        MoveTargets();
        return std::chrono::duration<double, std::nano>(end - start).count();
    }

    void MoveTargets() {
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            const float z = cars_[i]->GetTransform().Position().z;
            const float x = StartX(static_cast<int>(i));
            lanes_[i]->target->SetPosition({x, 0.0f, z + 20.0f});
            lanes_[i]->antTarget->SetPosition({x, 0.0f, z + 50.0f});
        }
    }

    float Speed() const { return cars_[0]->speed; }
    // Where the cars are after a run: still on the road and at speed, or the figures mean nothing.
    void Print() const {
        for (const game::ArcadeCar* c : cars_) {
            const engine::Vector3 p = c->GetTransform().Position();
            std::printf("arcade (%.1f %.2f %.1f) v=%.1f\n", p.x, p.y, p.z, c->speed * 3.6f);
        }
    }
    float mass = 0.0f;

private:
    std::vector<game::ArcadeCar*> cars_;
    std::vector<LaneTargets*> lanes_;
    engine::PhysicsWorld* world_ = nullptr;
};

// ---------------------------------------------------------------- Bullet's raycast vehicle

class BulletVehicleFixture {
public:
    explicit BulletVehicleFixture(float mass) {
        engine::Mesh mesh = RoadMesh();
        triangles_ = std::make_unique<btTriangleMesh>();
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            auto v = [&](std::size_t k) {
                const engine::Vector3 p = mesh.vertices[mesh.indices[t + k]].position;
                return btVector3(p.x, p.y, p.z);
            };
            triangles_->addTriangle(v(0), v(1), v(2));
        }
        roadShape_ = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
        broadphase_ = std::make_unique<btDbvtBroadphase>();
        config_ = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
        solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                           solver_.get(), config_.get());
        world_->setGravity(btVector3(0, -9.81f, 0));
        road_ = std::make_unique<btRigidBody>(0.0f, nullptr, roadShape_.get());
        world_->addRigidBody(road_.get());

        chassisShape_ = std::make_unique<btBoxShape>(btVector3(0.96f, 0.35f, 2.25f));
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 40.0f;
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_frictionSlip = 2.0f;
        btVector3 inertia(0, 0, 0);
        chassisShape_->calculateLocalInertia(mass, inertia);
        for (int i = 0; i < CARS; ++i) {
            Car car;
            btTransform start;
            start.setIdentity();
            start.setOrigin(btVector3(StartX(i), 0.8f, -900.0f));
            car.motion = std::make_unique<btDefaultMotionState>(start);
            car.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                mass, car.motion.get(), chassisShape_.get(), inertia));
            car.body->setActivationState(DISABLE_DEACTIVATION);
            // Air and rolling resistance, so the constant engine force settles near 200 km/h.
            car.body->setDamping(0.065f, 0.5f);
            world_->addRigidBody(car.body.get());
            car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), raycaster_.get());
            car.vehicle->setCoordinateSystem(0, 1, 2);
            const btVector3 down(0, -1, 0), axle(-1, 0, 0);
            for (int w = 0; w < 4; ++w) {
                const bool front = w < 2;
                const btVector3 at((w % 2 == 0 ? -0.82f : 0.82f), 0.0f, front ? 1.36f : -1.36f);
                btWheelInfo& info = car.vehicle->addWheel(at, down, axle, 0.32f, 0.35f, tuning, front);
                info.m_rollInfluence = 0.1f;
            }
            // Rear drive, a constant engine force, no brakes: straight down the road.
            car.vehicle->applyEngineForce(2500.0f, 2);
            car.vehicle->applyEngineForce(2500.0f, 3);
            cars_.push_back(std::move(car));
        }
        for (int i = 0; i < WARM_UP_STEPS + 30; ++i) Step();
    }
    ~BulletVehicleFixture() {
        for (Car& car : cars_) world_->removeRigidBody(car.body.get());
        world_->removeRigidBody(road_.get());
    }

    double Step() {
        const auto start = std::chrono::steady_clock::now();
        CarStepsOnly();
        const auto end = std::chrono::steady_clock::now();
        WorldStep();
        for (std::size_t i = 0; i < cars_.size(); ++i) {
            // Keep each car in its lane: a plain steering feedback on heading and lateral offset.
            Car& car = cars_[i];
            const btTransform& pose = car.body->getWorldTransform();
            const btVector3 forward = pose.getBasis().getColumn(2);
            const float heading = std::atan2(forward.x(), forward.z());
            const float offset = pose.getOrigin().x() - StartX(static_cast<int>(i));
            const float steer = std::fmax(-0.3f, std::fmin(0.3f, -0.05f * offset - 1.0f * heading));
            car.vehicle->setSteeringValue(steer, 0);
            car.vehicle->setSteeringValue(steer, 1);
        }
        for (Car& car : cars_) {
            btTransform t = car.body->getWorldTransform();
            if (t.getOrigin().z() > WRAP_Z) {
                t.setOrigin(t.getOrigin() - btVector3(0, 0, 1700.0f));
                car.body->setWorldTransform(t);
                car.motion->setWorldTransform(t);
            }
        }
        return std::chrono::duration<double, std::nano>(end - start).count();
    }
    void CarStepsOnly() {
        for (Car& car : cars_) car.vehicle->updateVehicle(DT);
    }
    void WorldStep() { world_->stepSimulation(DT, 0); }
    void Print() const {
        for (const Car& c : cars_) {
            const btVector3 p = c.body->getWorldTransform().getOrigin();
            std::printf("btrv (%.1f %.2f %.1f) v=%.1f\n", p.x(), p.y(), p.z(), c->getCurrentSpeedKmHour());
        }
    }
    float Speed() const { return cars_[0]->getCurrentSpeedKmHour() / 3.6f; }

private:
    struct Car {
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
        btRaycastVehicle* operator->() const { return vehicle.get(); }
    };
    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btBvhTriangleMeshShape> roadShape_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btRigidBody> road_;
    std::unique_ptr<btBoxShape> chassisShape_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<Car> cars_;
};

ArcadeFixture& Arcade() {
    static ArcadeFixture fixture;
    return fixture;
}
BulletVehicleFixture& BulletVehicles() {
    static BulletVehicleFixture fixture(Arcade().mass);
    return fixture;
}

// ---------------------------------------------------------------- benchmarks

void BM_ArcadeCarStep(benchmark::State& state) {
    ArcadeFixture& f = Arcade();
    double ns = 0.0;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = AllocCounter::Count();
        const double stepNs = f.Step();
        allocations += AllocCounter::Count() - before;
        ns += stepNs;
        state.SetIterationTime(stepNs * 1e-9);
    }
    const double carSteps = static_cast<double>(state.iterations()) * CARS;
    state.counters["ns_per_car_step"] = ns / carSteps;
    state.counters["allocs_per_car_step"] = static_cast<double>(allocations) / carSteps;
    state.counters["speed_kmh"] = f.Speed() * 3.6;
}

void BM_BulletRaycastVehicleStep(benchmark::State& state) {
    BulletVehicleFixture& f = BulletVehicles();
    double ns = 0.0;
    for (auto _ : state) {
        const double stepNs = f.Step();
        ns += stepNs;
        state.SetIterationTime(stepNs * 1e-9);
    }
    state.counters["ns_per_car_step"] = ns / (static_cast<double>(state.iterations()) * CARS);
    state.counters["speed_kmh"] = f.Speed() * 3.6;
}

BENCHMARK(BM_ArcadeCarStep)->UseManualTime()->Iterations(4000)->Repetitions(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicleStep)
    ->UseManualTime()
    ->Iterations(4000)
    ->Repetitions(9)
    ->Unit(benchmark::kMicrosecond);

int CallgrindRun(int steps) {
    // Build both first (their set-up is not what callgrind should count), then run each.
    ArcadeFixture& arcade = Arcade();
    BulletVehicleFixture& bullet = BulletVehicles();
    for (int i = 0; i < steps; ++i) arcade.Step();
    for (int i = 0; i < steps; ++i) bullet.Step();
    std::printf("callgrind run: %d steps x %d cars on each side\n", steps, CARS);
    arcade.Print();
    bullet.Print();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--callgrind-steps=", 18) == 0)
            return CallgrindRun(std::atoi(argv[i] + 18));

    benchmark::Initialize(&argc, argv);
    bench_support::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians;
    auto value = [&](const char* bench, const char* counter) {
        auto b = m.find(bench);
        if (b == m.end()) return -1.0;
        auto c = b->second.find(counter);
        return c == b->second.end() ? -1.0 : c->second;
    };
    const double arcade = value("BM_ArcadeCarStep", "ns_per_car_step");
    const double btrv = value("BM_BulletRaycastVehicleStep", "ns_per_car_step");
    const double allocs = value("BM_ArcadeCarStep", "allocs_per_car_step");
    std::printf(
        "SUMMARY arcade_ns_per_car_step=%.1f btrv_ns_per_car_step=%.1f ratio=%.3f allocs_per_car_step=%.3f\n",
        arcade, btrv, btrv > 0.0 ? arcade / btrv : -1.0, allocs);
    return 0;
}

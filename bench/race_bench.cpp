// A whole race simulated headless against a bare Bullet reference on the same track, side by side in one
// run: simulated seconds per wall-clock second for our 8-car 3-lap race (cars, progress, ranking, the
// race controller, every component of the scene), the same for 8 btRaycastVehicles driving the same
// road meshes, and system allocations per physics step from the grid to the finish (every call into
// the C allocator, see bench/support/alloc_counter.h). The same race with the
// track's full grid of 32 cars gives the cost of a car in a big field against that in the 8-car race.
//
// On a shared machine one pass moves by a third from run to run, either side, as other work comes and
// goes. So the passes are repeated in turn (race, big race, reference; three times) and the summary takes
// each side's best pass, the least disturbed one, and the median of the passes' big-field ratios; every
// pass's own figures are printed too. Allocations are those of the first pass, a fresh process's race.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "content/scene_registry.h"
#include "engine/data_folder.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/physics/bullet_memory_pool.h"
#include "engine/physics/mesh_collider.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"

namespace {

constexpr const char* TRACK = "Harbour";
constexpr int CARS = 8;
constexpr int LAPS = 3;
constexpr float STEP = 0.02f;
constexpr int BIG_FIELD = 32;  // the scaling race: Harbour's full grid

// Each side's best pass, and every pass's figures in turn. RACER_BENCH_PASSES=1 in the environment runs
// one pass (a profile of the race wants no more).
constexpr int PASSES = 3;
std::vector<double> racePasses, btrvPasses, scalingPasses;
double raceFactor = 0.0, btrvFactor = 0.0, allocsPerStep = -1.0, bulletBlocksPerStep = -1.0,
       bulletAllocsPerStep = -1.0;
double raceSimulated = 0.0;
// Wall-clock seconds per car and per simulated second, by the number of cars in the race.
double costPerCarSecond[BIG_FIELD + 1] = {};

void FreshWorld() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/racer_bench_XXXXXX";
        folder = mkdtemp(pattern) ? pattern : "/tmp";
    }
    engine::Log::SetEchoToStderr(false);
    engine::DataFolder::SetPath(folder);
    engine::Prefs::Reload();
    engine::EngineLoop::Reset(1);
    content::RegisterScenes();
}

// System allocations over the steps of a race; the blocks Bullet took meanwhile, and how many of those its
// pool could not serve (they are among the system allocations).
class AllocationWindow {
public:
    void Open() {
        allocationsAt_ = AllocCounter::Count();
        bulletAt_ = engine::BulletMemoryPool::Read();
    }
    void EndOfStep(double simulated) {
        ++steps_;
        const long long now = AllocCounter::Count();
        if (now != allocationsAt_ + allocations_ && noted_ < kNoted)
            firstAllocating_[noted_++] = {simulated, now - allocationsAt_ - allocations_};
        allocations_ = now - allocationsAt_;
        const engine::BulletMemoryPool::Stats bullet = engine::BulletMemoryPool::Read();
        bulletBlocks_ = bullet.requests - bulletAt_.requests;
        bulletSystem_ = bullet.systemAllocations - bulletAt_.systemAllocations;
    }
    double AllocationsPerStep() const { return PerStep(allocations_); }
    double BulletBlocksPerStep() const { return PerStep(bulletBlocks_); }
    double BulletSystemAllocationsPerStep() const { return PerStep(bulletSystem_); }
    void Report(int cars) const {
        std::printf(
            "%d cars: %lld system allocations in %lld steps after the grid; Bullet took %lld blocks, %lld of "
            "them from the system\n",
            cars, allocations_, steps_, bulletBlocks_, bulletSystem_);
        const engine::BulletMemoryPool::Stats pool = engine::BulletMemoryPool::Read();
        std::printf("  Bullet's pool: %.1f of its %.0f MiB carved\n",
                    static_cast<double>(pool.carvedBytes) / (1 << 20),
                    static_cast<double>(pool.reservedBytes) / (1 << 20));
        for (int i = 0; i < noted_; ++i)
            std::printf("  %lld at %.2f s\n", firstAllocating_[i].count, firstAllocating_[i].at);
    }

private:
    static constexpr int kNoted = 8;
    struct Noted {
        double at;
        long long count;
    };
    double PerStep(long long n) const {
        return steps_ > 0 ? static_cast<double>(n) / static_cast<double>(steps_) : -1.0;
    }
    long long allocationsAt_ = 0, allocations_ = 0, bulletBlocks_ = 0, bulletSystem_ = 0, steps_ = 0;
    engine::BulletMemoryPool::Stats bulletAt_;
    Noted firstAllocating_[kNoted] = {};
    int noted_ = 0;
};

void BM_WholeRace(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FreshWorld();
        game::RaceRunSettings settings;
        settings.track = TRACK;
        settings.opponents = cars - 1;
        settings.laps = LAPS;
        settings.seed = 7;
        // Allocations are counted over every frame (one physics step each) from the end of the second to
        // the end of the race: the first builds the track scene and puts the cars on the grid, the cars'
        // components start in the second (their sounds load then). The count is read at the end of each
        // frame; the first frames that allocate are noted, to tell where they are.
        AllocationWindow window;
        double simulated = 0.0;
        // The clock starts once the track scene is built and its first frame has run, as the reference's
        // starts once its world is built: both time the racing, not the loading.
        std::chrono::steady_clock::time_point start;
        bool timing = false;
        int frames = 0;
        const auto result = game::RaceRunner::Run(settings, [&] {
            simulated += STEP;
            if (!timing) {
                start = std::chrono::steady_clock::now();
                timing = true;
            }
            if (++frames == 2) window.Open();
            if (frames > 2) window.EndOfStep(simulated);
        });
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double raced = result.simulatedSeconds - STEP;  // the first frame ran before the clock
        if (!result.ok) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        window.Report(cars);
        const double cost = wall / (raced * cars);
        costPerCarSecond[cars] = cost;
        // The big race follows the 8-car race of its pass: the two are compared within the pass.
        if (cars == BIG_FIELD && costPerCarSecond[CARS] > 0.0)
            scalingPasses.push_back(cost / costPerCarSecond[CARS]);
        const double factor = raced / wall;
        state.counters["simulated_s"] = result.simulatedSeconds;
        state.counters["realtime_factor"] = factor;
        state.counters["allocs_per_step"] = window.AllocationsPerStep();
        state.counters["bullet_blocks_per_step"] = window.BulletBlocksPerStep();
        state.counters["bullet_allocs_per_step"] = window.BulletSystemAllocationsPerStep();
        if (cars != CARS) continue;
        raceSimulated = result.simulatedSeconds;
        racePasses.push_back(factor);
        raceFactor = std::max(raceFactor, factor);
        // Allocations as a fresh process makes them: later passes find the sounds and texts loaded.
        if (racePasses.size() > 1) continue;
        allocsPerStep = window.AllocationsPerStep();
        bulletBlocksPerStep = window.BulletBlocksPerStep();
        bulletAllocsPerStep = window.BulletSystemAllocationsPerStep();
    }
}

// The reference: the same road, ground and wall meshes in a bare Bullet world with 8 raycast vehicles
// that follow the path nodes with a simple pursuit steer.
struct Reference {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<btVector3> nodes;
    std::vector<std::size_t> nextNode;

    Reference() { world.setGravity(btVector3(0, -9.81f, 0)); }
    ~Reference() {
        for (auto& v : vehicles) world.removeVehicle(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void AddStatic(const engine::Mesh& mesh) {
        auto triangles = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            auto v = [&](std::size_t k) {
                const engine::Vector3 p = mesh.vertices[mesh.indices[i + k]].position;
                return btVector3(p.x, p.y, p.z);
            };
            triangles->addTriangle(v(0), v(1), v(2));
        }
        auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        meshes.push_back(std::move(triangles));
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
    }

    void AddCar(const btVector3& position, const btQuaternion& rotation) {
        auto chassis = std::make_unique<btBoxShape>(btVector3(0.85f, 0.4f, 2.0f));
        auto compound = std::make_unique<btCompoundShape>();
        btTransform local;
        local.setIdentity();
        local.setOrigin(btVector3(0, 0.6f, 0));
        compound->addChildShape(local, chassis.get());
        const float mass = 1100.0f;
        btVector3 inertia(0, 0, 0);
        compound->calculateLocalInertia(mass, inertia);
        auto motion = std::make_unique<btDefaultMotionState>(btTransform(rotation, position));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), compound.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        if (!raycaster) raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
        vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        const float rest = 0.35f, radius = 0.33f;
        for (int w = 0; w < 4; ++w) {
            const bool front = w < 2;
            const btVector3 at((w % 2 == 0 ? -0.8f : 0.8f), 0.4f, front ? 1.3f : -1.3f);
            btWheelInfo& wheel = vehicle->addWheel(at, down, axle, rest, radius, tuning, front);
            wheel.m_suspensionStiffness = 30.0f;
            wheel.m_wheelsDampingRelaxation = 2.3f;
            wheel.m_wheelsDampingCompression = 4.4f;
            wheel.m_frictionSlip = 2.0f;
            wheel.m_rollInfluence = 0.1f;
        }
        world.addVehicle(vehicle.get());
        shapes.push_back(std::move(chassis));
        shapes.push_back(std::move(compound));
        motions.push_back(std::move(motion));
        bodies.push_back(std::move(body));
        vehicles.push_back(std::move(vehicle));
        nextNode.push_back(0);
    }

    void Drive() {
        for (std::size_t i = 0; i < vehicles.size(); ++i) {
            btRaycastVehicle& car = *vehicles[i];
            const btTransform& frame = car.getChassisWorldTransform();
            const btVector3 position = frame.getOrigin();
            std::size_t& next = nextNode[i];
            if ((nodes[next] - position).length() < 15.0f) next = (next + 1) % nodes.size();
            const btVector3 local = frame.inverse() * nodes[next];
            const float steer = std::clamp(std::atan2(local.x(), std::max(1.0f, local.z())), -0.5f, 0.5f);
            const float speed = car.getCurrentSpeedKmHour();
            const float force = speed < 120.0f ? 3000.0f : 0.0f;
            car.setSteeringValue(steer, 0);
            car.setSteeringValue(steer, 1);
            car.applyEngineForce(force, 2);
            car.applyEngineForce(force, 3);
        }
    }
};

void BM_BareRaycastVehicles(benchmark::State& state) {
    for (auto _ : state) {
        FreshWorld();
        if (!engine::SceneManager::LoadSceneNow(TRACK)) {
            state.SkipWithError("track scene missing");
            return;
        }
        engine::Scene& scene = engine::SceneManager::Active();
        Reference reference;
        for (const char* part : {"Track/Road", "Track/Ground", "Track/Walls"})
            if (auto* object = scene.Find(part))
                if (auto* collider = object->GetComponent<engine::MeshCollider>())
                    reference.AddStatic(*collider->GetMesh());
        for (engine::SceneObject* node : scene.Find("Path")->Children()) {
            const engine::Vector3 p = node->GetTransform().Position();
            reference.nodes.emplace_back(p.x, p.y, p.z);
        }
        std::vector<engine::SceneObject*> slots = scene.Find("SpawnPoints")->Children();
        for (int i = 0; i < CARS && i < static_cast<int>(slots.size()); ++i) {
            const engine::Transform& t = slots[static_cast<std::size_t>(i)]->GetTransform();
            const engine::Quaternion q = t.Rotation();
            reference.AddCar(btVector3(t.Position().x, 1.0f, t.Position().z),
                             btQuaternion(q.x, q.y, q.z, q.w));
        }
        const double simulate = raceSimulated > 0.0 ? raceSimulated : 120.0;
        const long steps = static_cast<long>(simulate / STEP);
        const auto start = std::chrono::steady_clock::now();
        for (long s = 0; s < steps; ++s) {
            reference.Drive();
            reference.world.stepSimulation(STEP, 1, STEP);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double factor = simulate / wall;
        btrvPasses.push_back(factor);
        btrvFactor = std::max(btrvFactor, factor);
        state.counters["simulated_s"] = simulate;
        state.counters["realtime_factor"] = factor;
        float travelled = 0.0f;
        for (auto& v : reference.vehicles) travelled += v->getChassisWorldTransform().getOrigin().length();
        benchmark::DoNotOptimize(travelled);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* asked = std::getenv("RACER_BENCH_PASSES");
    const int passes = asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : PASSES;
    for (int pass = 0; pass < passes; ++pass) {
        benchmark::RegisterBenchmark("BM_WholeRace", BM_WholeRace)
            ->Arg(CARS)
            ->Arg(BIG_FIELD)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_BareRaycastVehicles", BM_BareRaycastVehicles)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("race / btrv in each pass:");
    for (std::size_t i = 0; i < racePasses.size() && i < btrvPasses.size(); ++i)
        std::printf(" %.2f", racePasses[i] / btrvPasses[i]);
    std::printf("\n");
    std::printf(
        "system allocations per step from the grid to the finish: %.2f; Bullet's blocks from its pool "
        "per step: %.2f\n",
        allocsPerStep, bulletBlocksPerStep);
    // Cost of a car for a second of racing in the big field over the same in the 8-car race: the median
    // of the passes' own ratios.
    std::printf("per car cost 32 over 8 in each pass:");
    for (double r : scalingPasses) std::printf(" %.2f", r);
    std::printf("\n");
    std::sort(scalingPasses.begin(), scalingPasses.end());
    const double scaling = scalingPasses.empty() ? -1.0 : scalingPasses[scalingPasses.size() / 2];
    // The race against the bare vehicles as one figure: the two best passes' factors divided.
    const double overBare = btrvFactor > 0.0 ? raceFactor / btrvFactor : -1.0;
    std::printf(
        "SUMMARY race_realtime_factor=%.1f btrv_realtime_factor=%.1f allocs_per_step=%.2f "
        "bullet_allocs_per_step=%.2f per_car_cost_32_over_8=%.2f race_over_bare=%.2f\n",
        raceFactor, btrvFactor, allocsPerStep, bulletAllocsPerStep, scaling, overBare);
    return 0;
}

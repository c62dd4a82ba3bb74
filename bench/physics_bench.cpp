// Cost of the physics layer on a race track: the car's suspension ray (a multi-hit cast straight down,
// 12 per car per step) against Bullet's own closest-hit ray test on the same rays, and one world step
// with 8 car-sized boxes resting on the road. Heap allocations per ray and per step are counted.
//
// The track is built like the game's: a closed road ribbon (~8,000 triangles), a ground grid
// (~20,000) and two ring walls (~12,000), each one mesh collider; the ring walls' bounds cover the
// whole track, which is what the chunking is for.
//
// Ends with one line, ray_over_closest being the multi-hit ray's time over the closest hit's:
//   SUMMARY ray_ns=... closest_ray_ns=... step_ns=... allocs_per_ray=... allocs_per_step=...
//           ray_over_closest=...

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "engine/engine_loop.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

// The mesh sizes follow from these counts at two triangles per quad: 1000 segments x 4 strips give
// 8,000 road triangles, 1000 x 2 walls x 3 faces give 12,000, and 100 x 100 ground cells give
// 20,000.
constexpr int kSegments = 1000;  // along the loop
constexpr int kRoadStrips = 4;   // across the road
constexpr float kRoadWidth = 12.0f;
constexpr float kRoadHeight = 0.02f;  // above the ground
constexpr float kWallOffset = 1.0f;   // beyond the road's edge
constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 0.4f;
constexpr int kGroundCells = 100;  // per side
constexpr float kGroundSize = 440.0f;
constexpr int kBoxes = 8;
// Long enough to pass through both surfaces: a ray starts 0.55 m above the ground, so it meets the
// road after 0.53 m and the ground after 0.55 m.
constexpr float kSuspensionRay = 0.85f;  // lengthRelaxed + wheel radius of a default axle
// 512 cars of 12 rays, 6144 in all. SuspensionRays adds whole cars, so this has to stay a multiple
// of 12 for the list to end at exactly this size.
constexpr std::size_t kRays = 12 * 512;

// Maps t from 0 to 1 onto one turn of a three-lobed loop whose radius swings between 115 and 185
// m. It is periodic, so a t slightly below 0 or above 1 is valid, which Side relies on at the
// seam. Even the far wall stays within about 192.4 m of the origin, inside the ground's 220 m
// half-width.
Vector3 Centre(float t) {
    const float a = t * 2.0f * Mathf::PI;
    const float r = 150.0f + 35.0f * std::sin(3.0f * a);
    return {r * std::cos(a), 0.0f, r * std::sin(a)};
}

Vector3 Side(float t) {  // unit vector across the road, towards the outside
    // Central difference: the direction between two points just before and just after t stands in
    // for the tangent of the curve.
    const Vector3 d = (Centre(t + 1e-4f) - Centre(t - 1e-4f)).Normalized();
    return Vector3::Cross(Vector3::Up(), d).Normalized() * -1.0f;
}

// Appends four vertices of its own and the triangles a-b-c and a-c-d, so corners must be given in
// order around the outline. The base index has to be read before the vertices are pushed: the
// second quad of a mesh gets 4, 5, 6 and 4, 6, 7. Neighbouring quads share no vertices.
void Quad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (Vector3 p : {a, b, c, d}) m.vertices.push_back({p, Vector3::Up(), Color::White()});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Kept as three meshes because the fixture gives each its own collider and layer, while
// PlainBulletTrack makes one Bullet shape from each.
struct TrackMeshes {
    std::shared_ptr<Mesh> road = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> ground = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> walls = std::make_shared<Mesh>();
};

TrackMeshes BuildTrack() {
    TrackMeshes t;
    for (int i = 0; i < kSegments; ++i) {
        // The last segment ends at t1 = 1, which is the same point as t = 0 up to rounding, so the
        // ribbon and the walls close without a special case.
        const float t0 = static_cast<float>(i) / kSegments, t1 = static_cast<float>(i + 1) / kSegments;
        const Vector3 c0 = Centre(t0), c1 = Centre(t1), s0 = Side(t0), s1 = Side(t1);
        for (int k = 0; k < kRoadStrips; ++k) {
            // Offsets from the centre line in metres: strip 0 runs from -6 to -3 and strip 3 from
            // 3 to 6.
            const float u0 = (static_cast<float>(k) / kRoadStrips - 0.5f) * kRoadWidth;
            const float u1 = (static_cast<float>(k + 1) / kRoadStrips - 0.5f) * kRoadWidth;
            const Vector3 up{0, kRoadHeight, 0};
            Quad(*t.road, c0 + s0 * u0 + up, c1 + s1 * u0 + up, c1 + s1 * u1 + up, c0 + s0 * u1 + up);
        }
        for (float side : {-1.0f, 1.0f}) {
            // The sign of side mirrors the wall: for -1 the faces stand at -7 and -7.4 m, for 1 at
            // 7 and 7.4 m.
            const float inner = side * (kRoadWidth * 0.5f + kWallOffset);
            const float outer = inner + side * kWallThickness;
            const Vector3 h{0, kWallHeight, 0};
            const Vector3 a0 = c0 + s0 * inner, a1 = c1 + s1 * inner, b0 = c0 + s0 * outer,
                          b1 = c1 + s1 * outer;
            Quad(*t.walls, a0, a1, a1 + h, a0 + h);          // road side
            Quad(*t.walls, b0, b1, b1 + h, b0 + h);          // far side
            Quad(*t.walls, a0 + h, a1 + h, b1 + h, b0 + h);  // top
        }
    }
    const float cell = kGroundSize / kGroundCells;
    for (int z = 0; z < kGroundCells; ++z)
        for (int x = 0; x < kGroundCells; ++x) {
            // Cells are 4.4 m wide and the grid is centred on the origin, so the first corner is
            // at -220 m.
            const float x0 = x * cell - kGroundSize / 2, z0 = z * cell - kGroundSize / 2;
            Quad(*t.ground, {x0, 0, z0}, {x0, 0, z0 + cell}, {x0 + cell, 0, z0 + cell}, {x0 + cell, 0, z0});
        }
    return t;
}

// The rays of cars standing at random spots of the road, in the order a car casts them: per wheel,
// three rays straight down (at the wheel and 0.085 m to either side), four wheels per car.
std::vector<Ray> SuspensionRays() {
    // A fixed seed gives the same rays on each run, so timings of different runs can be compared.
    std::mt19937 random(7);
    // The sideways range is a share of the road width: 0.35 x 12 = 4.2 m. Adding the outermost ray
    // at 0.885 m gives about 5.1 m, which keeps the wheels over the road, whose edge is at 6 m.
    std::uniform_real_distribution<float> along(0.0f, 1.0f), across(-0.35f, 0.35f);
    std::vector<Ray> rays;
    while (rays.size() < kRays) {
        const float t = along(random);
        const Vector3 centre = Centre(t) + Side(t) * (across(random) * kRoadWidth);
        // The two cross products undo each other, so forward is the horizontal unit direction of
        // rising t, whichever way Side points.
        const Vector3 right = Side(t), forward = Vector3::Cross(right, Vector3::Up()) * -1.0f;
        for (float z : {1.3f, -1.3f})
            for (float x : {-0.8f, 0.8f})
                for (float side : {-0.085f, 0.085f, 0.0f})
                    rays.emplace_back(centre + forward * z + right * (x + side) + Vector3{0, 0.55f, 0},
                                      Vector3::Down());
    }
    return rays;
}

// The engine world shared by the ray and step benchmarks. The scene is filled first, then the
// boxes settle, and the rays are made from the track's formula, independently of where the boxes
// end up.
struct Fixture {
    Fixture() {
        Log::SetEchoToStderr(false);
        EngineLoop::Reset();
        Scene& scene = SceneManager::Active();
        TrackMeshes meshes = BuildTrack();
        triangles = static_cast<int>(meshes.road->TriangleCount() + meshes.ground->TriangleCount() +
                                     meshes.walls->TriangleCount());
        {
            // The inner scope closes the batch before the physics world is fetched and stepped
            // below.
            Scene::Batch batch(scene);
            auto add = [&](const char* name, std::shared_ptr<Mesh> mesh, const char* layer, const char* tag) {
                SceneObject& o = scene.CreateObject(name);
                o.SetLayer(Layers::NameToLayer(layer));
                o.tag = tag;
                o.AddComponent<MeshCollider>(std::move(mesh));
            };
            add("Road", meshes.road, "Track", "Track");
            add("Ground", meshes.ground, "Default", "Untagged");
            add("Walls", meshes.walls, "Boundaries", "Untagged");
            for (int i = 0; i < kBoxes; ++i) {
                // Half-step offsets spread the boxes evenly in t: 0.0625, 0.1875 and so on up to
                // 0.9375, with none on the seam.
                const float t = (i + 0.5f) / kBoxes;
                SceneObject& car = scene.CreateObject("Car" + std::to_string(i));
                car.SetLayer(Layers::NameToLayer("Vehicle"));
                car.GetTransform().SetPosition(Centre(t) + Vector3{0, 0.6f, 0});
                car.AddComponent<BoxCollider>().SetSize({1.8f, 1.0f, 4.0f});
                auto& body = car.AddComponent<RigidBody>();
                body.SetMass(1000.0f);
                body.SetCenterOfMass({0, -0.3f, 0});
                bodies.push_back(&body);
            }
        }
        world = &scene.Module<PhysicsWorld>();
        // 150 steps of 0.02 s are 3 s of simulated time, spent here so that BM_WorldStep measures
        // resting contacts and not boxes in free fall.
        for (int i = 0; i < 150; ++i) world->PhysicsStep(0.02f);  // settle on the road
        rays = SuspensionRays();
    }
    PhysicsWorld* world = nullptr;
    std::vector<RigidBody*> bodies;
    std::vector<Ray> rays;
    int triangles = 0;
};

// Built on the first call and then reused. The benchmark library may call a benchmark function
// several times while it looks for an iteration count, and the track must not be rebuilt for each
// of those calls.
Fixture& Track() {
    static Fixture fixture;
    return fixture;
}

// The same track the plain way, straight in Bullet: one triangle-mesh shape per mesh, no chunks.
struct PlainBulletTrack {
    PlainBulletTrack()
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        TrackMeshes meshes = BuildTrack();
        for (const auto& mesh : {meshes.road, meshes.ground, meshes.walls}) {
            // Bullet keeps raw pointers into these arrays, so they live in members and are filled
            // completely before data() is taken. Growth of the outer vector in a later pass moves
            // the inner vectors, but their heap buffers stay where they are.
            auto& v = vertices.emplace_back();
            for (const Vertex& p : mesh->vertices)
                v.insert(v.end(), {p.position.x, p.position.y, p.position.z});
            // Copied into int because the index type passed to Bullet below is PHY_INTEGER; the
            // stride is then 12 bytes per triangle.
            auto& ix = indices.emplace_back(mesh->indices.begin(), mesh->indices.end());
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(ix.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(ix.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(v.size() / 3);
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(v.data());
            part.m_vertexStride = 3 * sizeof(float);
            // Held by pointer so that the address given to the shape stays the same when the
            // vector grows. The shapes and objects are held this way for the same reason.
            auto& array = arrays.emplace_back(std::make_unique<btTriangleIndexVertexArray>());
            array->addIndexedMesh(part, PHY_INTEGER);
            auto& shape =
                shapes.emplace_back(std::make_unique<btBvhTriangleMeshShape>(array.get(), true, true));
            auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(shape.get());
            world.addCollisionObject(object.get());
        }
        // Brings the bounds and the broadphase up to date once before the first ray. The objects
        // are static and this world is not stepped, so once is enough.
        world.performDiscreteCollisionDetection();
    }
    // The declaration order matters: these four are constructed before the world, which is given
    // their addresses.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::vector<float>> vertices;
    std::vector<std::vector<int>> indices;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
    std::vector<std::unique_ptr<btBvhTriangleMeshShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// Allocations per operation, keyed "ray" and "step", handed from the benchmarks to main. A
// repeated call overwrites its entry, so the last run counts.
std::map<std::string, double> allocsPerOp;
long long hitsSeen = 0;

void BM_MultiHitRay(benchmark::State& state) {
    Fixture& f = Track();
    std::array<RaycastHit, 16> hits;  // the car's fixed buffer
    std::size_t i = 0;
    long long hitCount = 0;
    // Read after the fixture exists, so building the track does not count towards the rays.
    const long long before = AllocCounter::Count();
    for (auto _ : state) {
        const int n = f.world->RaycastNonAlloc(f.rays[i], hits, kSuspensionRay, Layers::DefaultRaycastLayers);
        benchmark::DoNotOptimize(n);
        hitCount += n;
        i = (i + 1) % f.rays.size();
    }
    allocsPerOp["ray"] =
        static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
    hitsSeen = hitCount;
    state.counters["hits_per_ray"] = static_cast<double>(hitCount) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MultiHitRay)->Unit(benchmark::kNanosecond);
// The 12 rays of one car over and over, as a car's own casts find the cache warm.
void BM_HotRay(benchmark::State& state) {
    Fixture& f = Track();
    std::array<RaycastHit, 16> hits;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            f.world->RaycastNonAlloc(f.rays[i], hits, kSuspensionRay, Layers::DefaultRaycastLayers));
        i = (i + 1) % 12;
    }
}
BENCHMARK(BM_HotRay)->Unit(benchmark::kNanosecond);

// The engine's own single-hit cast on the same rays, to set beside the multi-hit cast and Bullet's
// direct query. Main prints it on a line of its own, before the summary.
void BM_NearestRay(benchmark::State& state) {
    Fixture& f = Track();
    std::size_t i = 0;
    RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.world->Raycast(f.rays[i], hit, kSuspensionRay));
        i = (i + 1) % f.rays.size();
    }
}
BENCHMARK(BM_NearestRay)->Unit(benchmark::kNanosecond);

// Bullet's plain closest-hit query on the same world and rays.
void BM_BulletClosestRay(benchmark::State& state) {
    Fixture& f = Track();
    btDiscreteDynamicsWorld& bullet = f.world->BulletWorld();
    std::size_t i = 0;
    long long found = 0;
    for (auto _ : state) {
        const Ray& r = f.rays[i];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kSuspensionRay;
        // Made afresh for each ray: the callback keeps the closest fraction found so far, and a
        // reused one would reject hits farther away than an earlier ray's.
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        bullet.rayTest(from, to, closest);
        // Counting the hits uses the result, and the reported rate shows whether the timed rays
        // really meet a surface.
        found += closest.hasHit() ? 1 : 0;
        i = (i + 1) % f.rays.size();
    }
    state.counters["hit_rate"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletClosestRay)->Unit(benchmark::kNanosecond);

// For scale: Bullet's closest hit on the track built without chunks.
void BM_BulletClosestRayUnchunked(benchmark::State& state) {
    // Static for the same reason as in Track(); it is built before the timed loop starts.
    static PlainBulletTrack plain;
    const std::vector<Ray>& rays = Track().rays;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = rays[i];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        const btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kSuspensionRay;
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        plain.world.rayTest(from, to, closest);
        benchmark::DoNotOptimize(closest.m_closestHitFraction);
        i = (i + 1) % rays.size();
    }
}
BENCHMARK(BM_BulletClosestRayUnchunked)->Unit(benchmark::kNanosecond);

// One fixed step; the boxes are kept awake, as cars under power always are.
void BM_WorldStep(benchmark::State& state) {
    Fixture& f = Track();
    long long allocs = 0;
    for (auto _ : state) {
        // Bullet can put resting bodies to sleep and skip their work, which would make the step
        // look cheaper. The waking is part of the measured time but lies outside the allocation
        // count.
        for (RigidBody* body : f.bodies) body->WakeUp();
        const long long before = AllocCounter::Count();
        f.world->PhysicsStep(0.02f);
        allocs += AllocCounter::Count() - before;
    }
    allocsPerOp["step"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kNanosecond);

// Keeps each benchmark's time per iteration for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as means are skipped. The adjusted time is in the benchmark's own
        // unit, so the map holds nanoseconds because each benchmark here is registered with
        // kNanosecond; another unit would change the summary's figures.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class still prints the usual table, which is where BM_HotRay and the unchunked
        // track are reported.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture& f = Track();
    std::printf(
        "track: %d triangles in %d broad-phase entries (%d colliders, %d bodies); %lld heap allocations "
        "to build it\n",
        f.triangles, f.world->CollisionObjectCount(), f.world->ColliderCount(), f.world->BodyCount(),
        AllocCounter::Count());
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ns = [&](const char* name) {
        return reporter.nanoseconds.count(name) ? reporter.nanoseconds[name] : -1.0;
    };
    std::printf("nearest_ray_ns=%.1f\n", ns("BM_NearestRay"));
    const double ray = ns("BM_MultiHitRay"), closest = ns("BM_BulletClosestRay");
    std::printf(
        "SUMMARY ray_ns=%.1f closest_ray_ns=%.1f step_ns=%.0f allocs_per_ray=%.3f allocs_per_step=%.3f "
        "ray_over_closest=%.2f\n",
        ray, closest, ns("BM_WorldStep"), allocsPerOp.count("ray") ? allocsPerOp["ray"] : -1.0,
        allocsPerOp.count("step") ? allocsPerOp["step"] : -1.0, closest > 0.0 ? ray / closest : -1.0);
    benchmark::Shutdown();
    return 0;
}

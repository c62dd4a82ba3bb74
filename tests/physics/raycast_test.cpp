// Ray casts of the physics world: nearest and multi-hit, masks, the caster's own body, mesh colliders.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "physics/physics_fixture.h"

namespace physics_test {
namespace {

using RaycastTest = PhysicsTest;

constexpr int kVehicle = 3;
constexpr int kTrack = 7;

std::vector<float> SortedDistances(std::span<const RaycastHit> hits) {
    std::vector<float> d;
    for (const auto& h : hits) d.push_back(h.distance);
    std::sort(d.begin(), d.end());
    return d;
}

// Three 1 m boxes stacked with gaps: tops at y = 1, 3 and 5; the middle one on "Vehicle".
class StackedBoxes : public RaycastTest {
protected:
    void SetUp() override {
        RaycastTest::SetUp();
        low = &StaticBox("Low", {0, 0.5f, 0}, {1, 1, 1});
        middle = &StaticBox("Middle", {0, 2.5f, 0}, {1, 1, 1}, kVehicle);
        high = &StaticBox("High", {0, 4.5f, 0}, {1, 1, 1});
    }
    SceneObject* low = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* high = nullptr;
    const Ray down{{0.1f, 10, -0.2f}, {0, -1, 0}};
};

TEST_F(StackedBoxes, MultiHitRayReturnsEveryBoxWithItsDistance) {
    std::array<RaycastHit, 16> hits;
    const int n = world().RaycastNonAlloc(down, hits, 20.0f);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(SortedDistances({hits.data(), 3}), (std::vector<float>{5.0f, 7.0f, 9.0f}));
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(hits[i].normal.y, 1.0f, 1e-5f) << "top faces face the ray";
        EXPECT_NEAR(hits[i].point.y, 10.0f - hits[i].distance, 1e-5f);
        EXPECT_NEAR(hits[i].point.x, 0.1f, 1e-5f);
        EXPECT_EQ(hits[i].rigidBody, nullptr);
    }
    RaycastHit nearest;
    ASSERT_TRUE(world().Raycast(down, nearest, 20.0f));
    EXPECT_EQ(&nearest.collider->Object(), high);
    EXPECT_FLOAT_EQ(nearest.distance, 5.0f);
}

TEST_F(StackedBoxes, MaskAndDistanceLimitWhatTheRaySees) {
    std::array<RaycastHit, 16> hits;
    int n = world().RaycastNonAlloc(down, hits, 20.0f, Layers::Bit(kVehicle));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&hits[0].collider->Object(), middle);
    EXPECT_FLOAT_EQ(hits[0].distance, 7.0f);
    EXPECT_EQ(hits[0].collider->Layer(), kVehicle);

    n = world().RaycastNonAlloc(down, hits, 20.0f, Layers::AllLayers & ~Layers::Bit(kVehicle));
    EXPECT_EQ(SortedDistances({hits.data(), static_cast<std::size_t>(n)}), (std::vector<float>{5.0f, 9.0f}));

    EXPECT_EQ(world().RaycastNonAlloc(down, hits, 6.0f), 1) << "only the top box lies within 6 m";
    EXPECT_EQ(world().RaycastNonAlloc(down, hits, 4.9f), 0);
    RaycastHit untouched;
    untouched.distance = -1.0f;
    EXPECT_FALSE(world().Raycast(down, untouched, 20.0f, Layers::Bit(kTrack)));
    EXPECT_EQ(untouched.distance, -1.0f) << "a miss leaves the hit alone";
}

TEST_F(StackedBoxes, FullBufferKeepsTheNearestHits) {
    std::array<RaycastHit, 2> hits;
    ASSERT_EQ(world().RaycastNonAlloc(down, hits, 20.0f), 2);
    EXPECT_EQ(SortedDistances(hits), (std::vector<float>{5.0f, 7.0f}));
    // From below the order of the boxes is reversed.
    ASSERT_EQ(world().RaycastNonAlloc(Ray({0, -5, 0}, {0, 1, 0}), hits, 20.0f), 2);
    EXPECT_EQ(SortedDistances(hits), (std::vector<float>{5.0f, 7.0f}));
}

TEST_F(StackedBoxes, DefaultLayersSkipIgnoreRaycast) {
    middle->SetLayer(Layers::IgnoreRaycast);
    Step(1);  // layer changes reach the world on the next step
    std::array<RaycastHit, 16> hits;
    EXPECT_EQ(world().RaycastNonAlloc(down, hits, 20.0f), 2);
    EXPECT_EQ(world().RaycastNonAlloc(down, hits, 20.0f, Layers::AllLayers), 3);
}

// Also after another collider went: the last one takes its place in the world's lists, and is still
// followed there.
TEST_F(StackedBoxes, MovedStaticColliderIsHitWhereItNowIs) {
    for (const bool lowRemoved : {false, true}) {
        SetUp();
        if (lowRemoved) {
            scene().Destroy(*low);
            Step(1);
        }
        high->GetTransform().SetPosition({30, 4.5f, 0});
        Step(1);
        RaycastHit hit;
        ASSERT_TRUE(world().Raycast(down, hit, 20.0f)) << lowRemoved;
        EXPECT_EQ(&hit.collider->Object(), middle) << lowRemoved;
        ASSERT_TRUE(world().Raycast(Ray({30, 10, 0}, {0, -1, 0}), hit, 20.0f)) << lowRemoved;
        EXPECT_EQ(&hit.collider->Object(), high) << lowRemoved;
    }
}

TEST_F(RaycastTest, CastersOwnBodyAndRaysFromInsideAreSkipped) {
    Ground();
    SceneObject& car = Box("Car", {0, 0.5f, 0}, {2, 1, 4});
    auto* body = car.GetComponent<RigidBody>();
    SceneObject& other = Box("Other", {0, 0.5f, 6}, {2, 1, 4});
    std::array<RaycastHit, 16> hits;

    const Ray wheel({0.5f, 2.0f, 1.0f}, {0, -1, 0});
    int n = world().RaycastNonAlloc(wheel, hits, 3.0f);
    ASSERT_EQ(n, 2);
    n = world().RaycastNonAlloc(wheel, hits, 3.0f, Layers::DefaultRaycastLayers, body);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&hits[0].collider->Object(), &scene().Find("Ground")->GetTransform().Object());
    EXPECT_FLOAT_EQ(hits[0].distance, 2.0f);

    // A ray starting inside a box does not see that box.
    n = world().RaycastNonAlloc(Ray({0, 0.5f, 0}, {0, 0, 1}), hits, 10.0f, Layers::DefaultRaycastLayers);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(&hits[0].collider->Object(), &other);
    EXPECT_EQ(hits[0].rigidBody, other.GetComponent<RigidBody>());
    EXPECT_FLOAT_EQ(hits[0].distance, 4.0f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5f);
}

TEST_F(RaycastTest, TriggersAndSpheresAreHit) {
    SceneObject& zone = StaticBox("Zone", {0, 0, 10}, {4, 4, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject& ball = scene().CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 0, 20});
    ball.AddComponent<SphereCollider>().SetRadius(1.0f);
    std::array<RaycastHit, 4> hits;
    const int n = world().RaycastNonAlloc(Ray({0, 0, 0}, {0, 0, 2}), hits, 50.0f);
    ASSERT_EQ(n, 2);
    if (hits[1].distance < hits[0].distance) std::swap(hits[0], hits[1]);
    EXPECT_TRUE(hits[0].collider->IsTrigger());
    EXPECT_FLOAT_EQ(hits[0].distance, 9.0f);
    EXPECT_FALSE(hits[1].collider->IsTrigger());
    EXPECT_NEAR(hits[1].distance, 19.0f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.z, -1.0f, 1e-5f);
}

// Down a column, nearest first: a trigger, a moving box, a face too steep to stand on, a kinematic
// platform and the ground. Each filter setting must skip exactly what it refuses and nothing behind it.
TEST_F(RaycastTest, FilteredNearestRaySkipsOnlyWhatItsFilterRefuses) {
    Ground();
    StaticBox("Zone", {0, 9, 0}, {4, 2, 4}).GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject& mover = Box("Mover", {0, 7, 0}, {1, 1, 1});
    SceneObject& steep = StaticBox("Steep", {0, 5, 0}, {3, 0.2f, 3});
    steep.GetTransform().SetRotation(Quaternion::Euler(0, 0, 60));  // top face normal: y = 0.5
    SceneObject& platform = Box("Platform", {0, 2.5f, 0}, {2, 1, 2});
    platform.GetComponent<RigidBody>()->SetKinematic(true);
    Step();  // the world takes the turned box's pose at its next step
    const Ray down({0, 20, 0}, {0, -1, 0});

    struct Case {
        bool skipTriggers, staticAndKinematicOnly;
        float minNormalUp;
        bool ignorePlatform;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, -1.0f, false, "Zone"}, {true, false, -1.0f, false, "Mover"},
        {true, true, -1.0f, false, "Steep"},  {true, true, 0.6f, false, "Platform"},
        {true, true, 0.6f, true, "Ground"},   {false, true, 0.6f, true, "Zone"},
    };
    for (const Case& c : cases) {
        RayFilter filter;
        filter.skipTriggers = c.skipTriggers;
        filter.staticAndKinematicOnly = c.staticAndKinematicOnly;
        filter.minNormalUp = c.minNormalUp;
        filter.ignore = c.ignorePlatform ? platform.GetComponent<RigidBody>() : nullptr;
        RaycastHit hit;
        ASSERT_TRUE(world().Raycast(down, hit, 30.0f, Layers::DefaultRaycastLayers, filter)) << c.expected;
        EXPECT_EQ(hit.collider->Object().name, c.expected);
        EXPECT_GE(hit.normal.y, c.minNormalUp) << c.expected;
    }
    // The moving box itself is still found by an unfiltered cast that starts below the trigger.
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Ray({0, 7.9f, 0}, {0, -1, 0}), hit, 30.0f));
    EXPECT_EQ(&hit.collider->Object(), &mover);
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    Ground();
    std::array<RaycastHit, 4> hits;
    RaycastHit hit;
    EXPECT_EQ(world().RaycastNonAlloc(Ray({0, 1, 0}, {0, 0, 0}), hits, 5.0f), 0) << "no direction";
    EXPECT_EQ(world().RaycastNonAlloc(Ray({0, 1, 0}, {0, -1, 0}), hits, 0.0f), 0) << "no length";
    EXPECT_EQ(world().RaycastNonAlloc(Ray({0, 1, 0}, {0, -1, 0}), std::span<RaycastHit>(), 5.0f), 0);
    EXPECT_TRUE(world().Raycast(Ray({0, 1, 0}, {0, -1, 0}), hit)) << "the default distance reaches";
    EXPECT_TRUE(Physics::Raycast(scene(), Ray({0, 1, 0}, {0, -7, 0}), hit, 2.0f))
        << "direction is normalised";
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
}

// A ground grid of 2 m quads, 80 m across, in a mesh collider cut into 16 m chunks.
std::shared_ptr<Mesh> GridMesh(float size, float cell, float height) {
    auto mesh = std::make_shared<Mesh>();
    const int n = static_cast<int>(size / cell);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            mesh->vertices.push_back(
                {{x * cell - size / 2, height, z * cell - size / 2}, {0, 1, 0}, Color::White()});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

TEST_F(RaycastTest, MeshColliderIsHitFromEitherSideThroughItsChunks) {
    auto mesh = GridMesh(80.0f, 2.0f, 0.0f);
    SceneObject& road = scene().CreateObject("Road");
    road.SetLayer(kTrack);
    road.tag = "Track";
    {
        Scene::Batch batch(scene());
        auto& collider = road.AddComponent<MeshCollider>(mesh);
        collider.SetChunkSize(16.0f);
    }
    EXPECT_GE(world().CollisionObjectCount(), 25) << "80 m in 16 m chunks";
    std::array<RaycastHit, 16> hits;
    // Right on a chunk edge (x = -8): still one hit for the one collider.
    for (Vector3 origin : {Vector3{3.3f, 1, 7.1f}, Vector3{-8.0f, 1, 0.0f}, Vector3{39.0f, 1, -39.0f}}) {
        const int n = world().RaycastNonAlloc(Ray(origin, {0, -1, 0}), hits, 2.0f);
        ASSERT_EQ(n, 1) << origin.x;
        EXPECT_FLOAT_EQ(hits[0].distance, 1.0f);
        EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-5f);
        EXPECT_EQ(hits[0].collider->Object().tag, "Track");
        ASSERT_GE(hits[0].triangleIndex, 0);
        // The triangle reported is the one under the ray.
        const auto t = static_cast<std::size_t>(hits[0].triangleIndex);
        float minX = 1e9f, maxX = -1e9f;
        for (int k = 0; k < 3; ++k) {
            const float x = mesh->vertices[mesh->indices[t * 3 + k]].position.x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        EXPECT_LE(minX, origin.x + 1e-4f);
        EXPECT_GE(maxX, origin.x - 1e-4f);
    }
    // From below the normal faces down, towards the ray's origin.
    ASSERT_EQ(world().RaycastNonAlloc(Ray({1, -1, 1}, {0, 1, 0}), hits, 2.0f), 1);
    EXPECT_NEAR(hits[0].normal.y, -1.0f, 1e-5f);
    EXPECT_EQ(world().RaycastNonAlloc(Ray({50, 1, 0}, {0, -1, 0}), hits, 2.0f), 0) << "beyond the mesh";
}

// In one chunk the whole mesh is a single broad-phase entry, and it still carries what lands on it.
TEST_F(RaycastTest, OneChunkMeshIsOneBroadPhaseEntryThatStillCarriesABox) {
    SceneObject& road = scene().CreateObject("Road");
    {
        Scene::Batch batch(scene());
        auto& collider = road.AddComponent<MeshCollider>(GridMesh(80.0f, 2.0f, 0.0f));
        collider.SetChunkSize(16.0f);  // one chunk wins over the size of chunks
        collider.SetOneChunk(true);
    }
    EXPECT_EQ(world().CollisionObjectCount(), 1);
    SceneObject& box = Box("Crate", {30, 2, -30}, {1, 1, 1});
    Step(100);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(world().Raycast(Ray({-39, 1, 39}, {0, -1, 0}), hit, 2.0f));
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
}

TEST_F(RaycastTest, MovedMeshColliderIsHitWhereItNowIs) {
    SceneObject& road = scene().CreateObject("Road");
    road.AddComponent<MeshCollider>(GridMesh(20.0f, 2.0f, 0.0f));
    road.GetTransform().SetPosition({100, 5, 0});
    road.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    Step(1);
    RaycastHit hit;
    EXPECT_FALSE(world().Raycast(Ray({0, 1, 0}, {0, -1, 0}), hit, 2.0f));
    ASSERT_TRUE(world().Raycast(Ray({100, 6, 0}, {0, -1, 0}), hit, 2.0f));
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The nearest hit of a ray, found the long way: every hit of a multi-hit cast, which reads every body.
bool NearestOfAll(PhysicsWorld& world, const Ray& ray, float length, RaycastHit& nearest) {
    std::array<RaycastHit, 64> hits;
    const int n = world.RaycastNonAlloc(ray, hits, length);
    if (n == 0) return false;
    nearest = *std::min_element(hits.begin(), hits.begin() + n, [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return true;
}

// A field of cars spread over many grid cells, some across cell edges, one much longer than a cell:
// the nearest-hit cast, which reads only the bodies near the ray, finds what reading all of them finds,
// for short and long rays, while the field falls and slides, after a teleport and after a car is removed.
TEST_F(RaycastTest, NearestHitThroughAFieldFindsWhatReadingEveryBodyFinds) {
    std::vector<SceneObject*> cars;
    for (int i = 0; i < 40; ++i)
        cars.push_back(&Box("Car" + std::to_string(i),
                            {7.3f * (i % 10) - 33.0f, 2.0f, 9.1f * (i / 10) - 15.0f}, {1.8f, 1.2f, 4.4f}));
    Box("Barge", {0, 2.0f, 30.0f}, {60.0f, 1.0f, 3.0f}, 50.0f);
    std::uint32_t seed = 7;
    auto random = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int hitsSeen = 0;
    auto castAll = [&](const char* when) {
        for (int r = 0; r < 300; ++r) {
            const float angle = random(0.0f, 6.2831853f);
            const Ray ray({random(-45, 45), random(0.5f, 3.0f), random(-30, 35)},
                          {std::cos(angle), random(-0.1f, 0.1f), std::sin(angle)});
            const float length = r % 3 == 0 ? random(20, 90) : random(2, 16);
            RaycastHit fast, slow;
            const bool hit = world().Raycast(ray, fast, length);
            ASSERT_EQ(hit, NearestOfAll(world(), ray, length, slow)) << when << ", ray " << r;
            if (!hit) continue;
            ++hitsSeen;
            EXPECT_EQ(fast.collider, slow.collider) << when << ", ray " << r;
            EXPECT_FLOAT_EQ(fast.distance, slow.distance) << when << ", ray " << r;
        }
    };
    castAll("at rest");
    for (RigidBody* body : {cars[3]->GetComponent<RigidBody>(), cars[17]->GetComponent<RigidBody>()})
        body->AddForce({400, 0, -250});
    Step(10);
    castAll("falling and sliding");
    cars[25]->GetComponent<RigidBody>()->Teleport({-40, 1.5f, 33}, Quaternion::Identity());
    castAll("after a teleport");
    scene().Destroy(*cars[11]);
    Step(1);
    castAll("after a car is removed");
    EXPECT_GT(hitsSeen, 150) << "the rays do meet the field";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

struct PlacedBox {
    SceneObject* object;
    Vector3 centre, size;
};

// Where a ray enters an axis-aligned box, worked out in doubles; false for a miss, a box beyond `length`
// or a ray that starts inside.
bool EntersBox(const Ray& ray, const PlacedBox& box, float length, double& enter) {
    const double o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const Vector3 d = ray.direction.Normalized();
    const double dir[3] = {d.x, d.y, d.z};
    const double c[3] = {box.centre.x, box.centre.y, box.centre.z};
    const double h[3] = {box.size.x * 0.5, box.size.y * 0.5, box.size.z * 0.5};
    double tNear = -1e300, tFar = 1e300;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(dir[a]) < 1e-12) {
            if (std::abs(o[a] - c[a]) > h[a]) return false;
            continue;
        }
        double t1 = (c[a] - h[a] - o[a]) / dir[a], t2 = (c[a] + h[a] - o[a]) / dir[a];
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
    }
    enter = tNear;
    return tNear <= tFar && tNear >= 0.0 && tNear <= length;
}

// Dozens of small static boxes scattered over a wide area (as the tyre stacks of a track's corners are),
// a long one and a slab under them all.
class ScatteredStatics : public RaycastTest {
protected:
    void SetUp() override {
        RaycastTest::SetUp();
        for (int i = 0; i < 80; ++i)
            Place("Stack" + std::to_string(i), {Random(-100, 100), Random(0.5f, 1.5f), Random(-100, 100)},
                  {Random(0.3f, 3.0f), Random(0.5f, 2.0f), Random(0.3f, 3.0f)});
        Place("Barrier", {0, 0.6f, 40}, {150, 1.2f, 0.5f});
        Place("Slab", {0, -0.5f, 0}, {260, 1, 260});
        Step(1);
    }

    void Place(const std::string& name, Vector3 centre, Vector3 size) {
        boxes.push_back({&StaticBox(name, centre, size), centre, size});
    }

    float Random(float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    // A point just inside or outside the edge of one of the boxes, where the static grid's cells split it.
    Vector3 NearAnEdge(std::size_t which, float height) {
        const PlacedBox& box = boxes[which % boxes.size()];
        const float side = Random(-1, 1) < 0 ? -0.5f : 0.5f;
        return {box.centre.x + side * box.size.x + Random(-0.1f, 0.1f), height,
                box.centre.z + Random(-0.5f, 0.5f) * box.size.z};
    }

    std::vector<PlacedBox> boxes;
    std::uint32_t seed = 11;
};

// Short rays read only the statics near them, and find what testing every box finds, as do long rays,
// after a box moves and after one is removed.
TEST_F(ScatteredStatics, NearestHitFindsWhatTestingEveryBoxFinds) {
    auto random = [this](float lo, float hi) { return Random(lo, hi); };
    int hitsSeen = 0;
    auto castAll = [&](const char* when) {
        for (int r = 0; r < 600; ++r) {
            const bool shortRay = r % 4 != 0;
            Vector3 origin{random(-110, 110), random(1.0f, 4.0f), random(-110, 110)};
            if (shortRay && r % 2 == 0) origin = NearAnEdge(static_cast<std::size_t>(r / 2), origin.y);
            const float angle = random(0.0f, 6.2831853f);
            const Vector3 direction = shortRay
                                          ? Vector3{random(-0.05f, 0.05f), -1, random(-0.05f, 0.05f)}
                                          : Vector3{std::cos(angle), random(-0.2f, 0.0f), std::sin(angle)};
            const float length = shortRay ? random(0.5f, 5.0f) : random(15, 90);
            const Ray ray(origin, direction);
            const PlacedBox* expected = nullptr;
            double nearest = 1e300;
            for (const PlacedBox& box : boxes) {
                double enter = 0;
                if (EntersBox(ray, box, length, enter) && enter < nearest) {
                    nearest = enter;
                    expected = &box;
                }
            }
            RaycastHit hit;
            const bool found = world().Raycast(ray, hit, length);
            ASSERT_EQ(found, expected != nullptr) << when << ", ray " << r;
            if (!found) continue;
            ++hitsSeen;
            EXPECT_EQ(&hit.collider->Object(), expected->object) << when << ", ray " << r;
            EXPECT_NEAR(hit.distance, nearest, 1e-3) << when << ", ray " << r;
        }
    };
    castAll("at rest");
    boxes[5].centre = {3.0f, 1.0f, 4.0f};
    boxes[5].object->GetTransform().SetPosition(boxes[5].centre);
    Step(1);
    castAll("after a box moved");
    scene().Destroy(*boxes[9].object);
    boxes.erase(boxes.begin() + 9);
    Step(1);
    castAll("after a box is removed");
    EXPECT_GT(hitsSeen, 900) << "the rays do meet the boxes";
}

// A wheel's three rays cast together give each the hit it gets cast alone, to the bit, with or without a
// filter, whether the rays share a cell of the static grid or not (a spread that cannot falls back to a
// look-up per ray); a ray that misses, or has no point for an origin, leaves its hit untouched.
TEST_F(ScatteredStatics, ParallelRaysHitWhatEachRayCastAloneHits) {
    SceneObject& road = scene().CreateObject("Road");
    road.AddComponent<MeshCollider>(GridMesh(60.0f, 2.0f, 0.3f));
    SceneObject& gate = StaticBox("Gate", {10, 1.0f, 10}, {12, 2, 1});
    gate.GetComponent<BoxCollider>()->SetTrigger(true);
    Step(1);
    RayFilter ground;
    ground.skipTriggers = true;
    ground.staticAndKinematicOnly = true;
    ground.minNormalUp = 0.6f;
    const RaycastHit untouched = [] {
        RaycastHit h;
        h.distance = -7.0f;
        return h;
    }();
    int hitsSeen = 0, missesSeen = 0;
    for (int r = 0; r < 400; ++r) {
        const RayFilter filter = r % 2 == 0 ? ground : RayFilter{};
        const Vector3 centre = r % 3 == 0 ? Vector3{Random(-35, 35), Random(0.8f, 2.5f), Random(-35, 35)}
                                          : NearAnEdge(static_cast<std::size_t>(r), Random(0.8f, 2.5f));
        const Vector3 across =
            r % 10 == 0 ? Vector3{20, 0, 0} : Vector3{Random(0.1f, 0.3f), 0, Random(-0.1f, 0.1f)};
        std::array<Vector3, 3> origins = {centre + across, centre - across, centre};
        if (r % 25 == 0) origins[1].y = std::numeric_limits<float>::quiet_NaN();
        const Vector3 down{Random(-0.05f, 0.05f), -1, Random(-0.05f, 0.05f)};
        const float length = Random(0.5f, 3.0f);
        std::array<RaycastHit, 3> together = {untouched, untouched, untouched};
        const std::array<RaycastHit*, 3> hits = {&together[0], &together[1], &together[2]};
        const std::uint32_t found =
            world().RaycastParallel(origins, down, hits, length, Layers::DefaultRaycastLayers, filter);
        for (std::size_t i = 0; i < 3; ++i) {
            RaycastHit alone = untouched;
            const bool hit =
                world().Raycast(Ray(origins[i], down), alone, length, Layers::DefaultRaycastLayers, filter);
            ASSERT_EQ((found >> i) & 1u, hit ? 1u : 0u) << "ray " << r << "." << i;
            (hit ? hitsSeen : missesSeen) += 1;
            EXPECT_EQ(together[i].collider, alone.collider) << "ray " << r << "." << i;
            EXPECT_EQ(together[i].distance, alone.distance) << "ray " << r << "." << i;
            EXPECT_EQ(together[i].point, alone.point) << "ray " << r << "." << i;
            EXPECT_EQ(together[i].normal, alone.normal) << "ray " << r << "." << i;
            EXPECT_EQ(together[i].triangleIndex, alone.triangleIndex) << "ray " << r << "." << i;
        }
    }
    EXPECT_GT(hitsSeen, 600);
    EXPECT_GT(missesSeen, 50);
}

}  // namespace
}  // namespace physics_test

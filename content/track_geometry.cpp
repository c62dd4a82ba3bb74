#include "content/track_geometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/mesh_object.h"
#include "content/scenery_shapes.h"
#include "content/track_file.h"
#include "engine/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float PAINT_Y = 0.015f;  // road markings, just above the asphalt
constexpr float KERB_Y = 0.03f;
constexpr float GROUND_CELL = 40.0f;  // metres; the ground is a grid so its collider chunks well
constexpr float WALL_THICKNESS = 0.5f;
constexpr float DASH_LENGTH = 3.0f;  // centre-line dash, metres (and the gap after it)
// The painted bars of a brake zone run from its trigger up to about where a car is when a one-second
// window closes.
constexpr int BRAKE_ZONE_BARS = 4;
constexpr float BRAKE_ZONE_BAR_SPACING = 8.0f;
constexpr float SLOW_ZONE_BAR_SPACING = 5.0f;  // metres between the yellow bars of a slow zone
constexpr float SLOW_ZONE_BAR_DEPTH = 1.5f;
const engine::Color SLOW_ZONE_YELLOW{0.98f, 0.82f, 0.12f, 1.0f};
// Tyre stacks line the run-off on the outside of every brake-zone corner, from this far before its middle
// to as far after it: a car that missed its brakes and ran wide meets them.
constexpr float TYRE_BARRIER_REACH = 18.0f;
constexpr float TYRE_STACK_SPACING = 4.0f;
constexpr float TYRE_RADIUS = 0.55f;
constexpr int TYRES_PER_STACK = 3;
constexpr float TYRE_HEIGHT = 0.28f;

const Color WHITE{0.95f, 0.95f, 0.95f, 1.0f};
const Color KERB_RED{0.85f, 0.12f, 0.1f, 1.0f};
const Color CHEQUER_DARK{0.08f, 0.08f, 0.09f, 1.0f};
const Color TYRE_BLACK{0.1f, 0.1f, 0.11f, 1.0f};

// A strip between two offsets from the centre line (right positive), at a height, in one colour or two
// alternating every `stripe` samples.
void AddStrip(Mesh& mesh, const std::vector<Vector3>& line, float inner, float outer, float y, Color a,
              Color b, int stripe) {
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TrackFrame f0 = FrameAt(line, i);
        const TrackFrame f1 = FrameAt(line, (i + 1) % n);
        const float lo = std::min(inner, outer);
        const float hi = std::max(inner, outer);
        const Vector3 up{0.0f, y, 0.0f};
        const Vector3 l0 = f0.position + f0.right * lo + up, r0 = f0.position + f0.right * hi + up;
        const Vector3 l1 = f1.position + f1.right * lo + up, r1 = f1.position + f1.right * hi + up;
        const Color c = stripe > 0 && (i / static_cast<std::size_t>(stripe)) % 2 == 1 ? b : a;
        mesh.AddQuad(l0, l1, r1, r0, c);
    }
}

void AddWall(Mesh& mesh, const std::vector<Vector3>& line, float offset, float height, Color color) {
    const std::size_t n = line.size();
    const float side = offset > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const TrackFrame f0 = FrameAt(line, i);
        const TrackFrame f1 = FrameAt(line, (i + 1) % n);
        const Vector3 in0 = f0.position + f0.right * offset, in1 = f1.position + f1.right * offset;
        const Vector3 out0 = in0 + f0.right * (side * WALL_THICKNESS),
                      out1 = in1 + f1.right * (side * WALL_THICKNESS);
        const Vector3 up{0.0f, height, 0.0f};
        const Vector3 low{0.0f, ROAD_Y - 0.3f, 0.0f};
        if (side > 0.0f) {
            mesh.AddQuad(in0 + low, in0 + up, in1 + up, in1 + low, color);      // face towards the road
            mesh.AddQuad(out1 + low, out1 + up, out0 + up, out0 + low, color);  // back face
            mesh.AddQuad(in0 + up, out0 + up, out1 + up, in1 + up, color);      // top
        } else {
            mesh.AddQuad(in1 + low, in1 + up, in0 + up, in0 + low, color);
            mesh.AddQuad(out0 + low, out0 + up, out1 + up, out1 + low, color);
            mesh.AddQuad(in1 + up, out1 + up, out0 + up, in0 + up, color);
        }
    }
}

void AddCentreDashes(Mesh& mesh, const std::vector<Vector3>& line, const std::vector<float>& cumulative) {
    const float length = cumulative.back();
    const float halfWidth = 0.15f;
    for (float d = DASH_LENGTH * 2.0f; d + DASH_LENGTH < length - DASH_LENGTH; d += DASH_LENGTH * 2.0f) {
        const TrackFrame a = FrameAtDistance(line, cumulative, d);
        const TrackFrame b = FrameAtDistance(line, cumulative, d + DASH_LENGTH);
        const Vector3 y{0.0f, PAINT_Y, 0.0f};
        mesh.AddQuad(a.position - a.right * halfWidth + y, b.position - b.right * halfWidth + y,
                     b.position + b.right * halfWidth + y, a.position + a.right * halfWidth + y, WHITE);
    }
}

// The side of the road a corner throws a car out to: -1 left, +1 right (turning right throws it left).
float OutsideOf(const std::vector<Vector3>& line, const std::vector<float>& cumulative, float corner) {
    const TrackFrame before = FrameAtDistance(line, cumulative, corner - TYRE_BARRIER_REACH);
    const TrackFrame after = FrameAtDistance(line, cumulative, corner + TYRE_BARRIER_REACH);
    return Vector3::Dot(after.forward, before.right) > 0.0f ? -1.0f : 1.0f;
}

}  // namespace

SceneObject& MeshObject(engine::Scene& scene, const std::string& name, SceneObject* parent, Mesh&& mesh,
                        int layer, bool collider) {
    auto shared = std::make_shared<const Mesh>(std::move(mesh));
    SceneObject& object = AddMeshObject(scene, name, parent, shared, layer);
    // Each track mesh is one collision object: Bullet walks every object of the world several times a
    // step, a cache miss each, and a mesh in hundreds of chunks cost more in those walks than its bounding
    // tree saves in contacts. A car's contacts with a whole mesh then share one manifold (four points).
    if (collider) object.AddComponent<engine::MeshCollider>(shared).SetOneChunk(true);
    return object;
}

void BuildRoad(engine::Scene& scene, SceneObject& world, const TrackDefinition& track,
               const std::vector<Vector3>& line, const std::vector<float>& cumulative, float wallAt,
               Vector2 lo, Vector2 hi) {
    const float half = track.roadWidth * 0.5f;
    const int trackLayer = engine::Layers::NameToLayer("Track");
    const int boundaryLayer = engine::Layers::NameToLayer("Boundaries");
    {
        Mesh ground;
        for (float x = lo.x; x < hi.x; x += GROUND_CELL)
            for (float z = lo.y; z < hi.y; z += GROUND_CELL) {
                const float x1 = std::min(x + GROUND_CELL, hi.x), z1 = std::min(z + GROUND_CELL, hi.y);
                ground.AddQuad({x, GROUND_Y, z}, {x, GROUND_Y, z1}, {x1, GROUND_Y, z1}, {x1, GROUND_Y, z},
                               track.groundColor);
            }
        MeshObject(scene, "Ground", &world, std::move(ground), engine::Layers::Default, true);
    }
    {
        Mesh road;
        AddStrip(road, line, -half, half, ROAD_Y, track.roadColor, track.roadColor, 0);
        SceneObject& roadObject = MeshObject(scene, "Road", &world, std::move(road), trackLayer, true);
        roadObject.tag = "Track";
    }
    {
        Mesh paint;
        AddCentreDashes(paint, line, cumulative);
        // Edge lines keep the road readable where the kerbs end.
        AddStrip(paint, line, -half + 0.3f, -half + 0.5f, PAINT_Y, WHITE, WHITE, 0);
        AddStrip(paint, line, half - 0.5f, half - 0.3f, PAINT_Y, WHITE, WHITE, 0);
        MeshObject(scene, "RoadMarkings", &world, std::move(paint), trackLayer, false);
        Mesh kerbs;
        AddStrip(kerbs, line, -half - track.kerbWidth, -half, KERB_Y, KERB_RED, WHITE, 2);
        AddStrip(kerbs, line, half, half + track.kerbWidth, KERB_Y, KERB_RED, WHITE, 2);
        MeshObject(scene, "Kerbs", &world, std::move(kerbs), trackLayer, false);
    }
    {
        Mesh walls;
        AddWall(walls, line, -wallAt, track.wallHeight, track.wallColor);
        AddWall(walls, line, wallAt, track.wallHeight, track.wallColor);
        MeshObject(scene, "Walls", &world, std::move(walls), boundaryLayer, true);
    }
}

// Chequered band across the road at the start line.
void AddChequer(Mesh& mesh, const TrackFrame& at, float roadWidth) {
    const int columns = std::max(4, static_cast<int>(roadWidth));
    const float square = roadWidth / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < columns; ++col) {
            const float x0 = -roadWidth * 0.5f + square * static_cast<float>(col);
            const float z0 = square * (static_cast<float>(row) - 1.0f);
            const Vector3 y{0.0f, PAINT_Y + 0.002f, 0.0f};
            const Vector3 a = at.position + at.right * x0 + at.forward * z0 + y;
            const Vector3 b = a + at.forward * square;
            const Vector3 c = b + at.right * square;
            const Vector3 d = a + at.right * square;
            mesh.AddQuad(a, b, c, d, (row + col) % 2 == 0 ? WHITE : CHEQUER_DARK);
        }
    }
}

// White outline of a grid slot, painted on the road.
void AddSlotMarking(Mesh& mesh, const TrackFrame& at) {
    const float w = 2.4f, l = 4.6f, t = 0.15f;
    const Vector3 y{0.0f, PAINT_Y, 0.0f};
    const Vector3 o = at.position + y;
    auto quad = [&](float x0, float z0, float x1, float z1) {
        mesh.AddQuad(o + at.right * x0 + at.forward * z0, o + at.right * x0 + at.forward * z1,
                     o + at.right * x1 + at.forward * z1, o + at.right * x1 + at.forward * z0, WHITE);
    };
    quad(-w * 0.5f, l * 0.5f - t, w * 0.5f, l * 0.5f);  // front bar
    quad(-w * 0.5f, -l * 0.5f, -w * 0.5f + t, l * 0.5f);
    quad(w * 0.5f - t, -l * 0.5f, w * 0.5f, l * 0.5f);
}

// Two posts and a banner over the road, in the local frame of the gate.
Mesh GantryMesh(float span, Color color) {
    Mesh mesh;
    const float half = span * 0.5f;
    mesh.AddBox(Vector3{-half, 2.5f, 0.0f}, Vector3{0.4f, 5.0f, 0.4f}, WHITE);
    mesh.AddBox(Vector3{half, 2.5f, 0.0f}, Vector3{0.4f, 5.0f, 0.4f}, WHITE);
    mesh.AddBox(Vector3{0.0f, 5.2f, 0.0f}, Vector3{span + 0.4f, 0.9f, 0.3f}, color);
    return mesh;
}

// Red and white rumble bars across the road, in the zone's own frame, from its trigger on: the car runs
// over them while the brake window is open.
Mesh BrakeZoneMarkings(float roadWidth) {
    Mesh mesh;
    const float half = roadWidth * 0.5f - 0.6f;
    constexpr float BAR_DEPTH = 1.2f;
    constexpr float BLOCK = 1.0f;
    for (int bar = 0; bar < BRAKE_ZONE_BARS; ++bar) {
        const float z0 = static_cast<float>(bar) * BRAKE_ZONE_BAR_SPACING;
        int block = bar;
        for (float x = -half; x < half; x += BLOCK, ++block) {
            const float x1 = std::min(x + BLOCK, half);
            const Color c = block % 2 == 0 ? KERB_RED : WHITE;
            mesh.AddQuad({x, PAINT_Y, z0}, {x, PAINT_Y, z0 + BAR_DEPTH}, {x1, PAINT_Y, z0 + BAR_DEPTH},
                         {x1, PAINT_Y, z0}, c);
        }
    }
    return mesh;
}

Mesh SlowZoneBars(const std::vector<Vector3>& line, const std::vector<float>& cumulative, float from,
                  float to, float roadWidth) {
    const float half = roadWidth * 0.5f - 0.6f;
    Mesh bars;
    for (float d = from; d < to; d += SLOW_ZONE_BAR_SPACING) {
        const TrackFrame a = FrameAtDistance(line, cumulative, d);
        const TrackFrame b = FrameAtDistance(line, cumulative, d + SLOW_ZONE_BAR_DEPTH);
        const Vector3 up{0.0f, PAINT_Y, 0.0f};
        bars.AddQuad(a.position - a.right * half + up, b.position - b.right * half + up,
                     b.position + b.right * half + up, a.position + a.right * half + up, SLOW_ZONE_YELLOW);
    }
    return bars;
}

// Tyre stacks on the run-off outside each brake-zone corner, halfway between the road's edge and the wall,
// on the layer "CarCollision": the player's car that hits one becomes a ghost for a few seconds and
// drives on through. The outside of a bend is the same in either direction, so both share them.
void BuildTyreBarriers(engine::Scene& scene, const TrackDefinition& track, const std::vector<Vector3>& line,
                       const std::vector<float>& cumulative, float wallAt) {
    if (track.brakeZones.empty()) return;
    const float lap = cumulative.back();
    const float offset = (track.roadWidth * 0.5f + wallAt) * 0.5f;
    const Vector3 boxSize{TYRE_RADIUS * 2.0f, TYRE_HEIGHT * TYRES_PER_STACK, TYRE_RADIUS * 2.0f};
    Mesh tyres;
    SceneObject& barriers = scene.CreateObject("TyreBarriers");
    barriers.SetLayer(engine::Layers::NameToLayer("CarCollision"));
    for (const TrackBrakeZone& zone : track.brakeZones) {
        const float corner = zone.corner * lap;
        const float side = OutsideOf(line, cumulative, corner);
        for (float d = corner - TYRE_BARRIER_REACH; d <= corner + TYRE_BARRIER_REACH;
             d += TYRE_STACK_SPACING) {
            const TrackFrame f = FrameAtDistance(line, cumulative, d);
            const Vector3 base = f.position + f.right * (side * offset);
            for (int tyre = 0; tyre < TYRES_PER_STACK; ++tyre)
                Scenery::Frustum(tyres, base + Vector3{0.0f, TYRE_HEIGHT * static_cast<float>(tyre), 0.0f},
                                 TYRE_RADIUS, TYRE_RADIUS, TYRE_HEIGHT * 0.92f, 10,
                                 tyre == 1 ? WHITE : TYRE_BLACK, 18.0f * static_cast<float>(tyre));
            auto& box = barriers.AddComponent<engine::BoxCollider>();
            box.SetSize(boxSize);
            box.SetCenter(base + Vector3{0.0f, boxSize.y * 0.5f, 0.0f});
        }
    }
    barriers.AddComponent<engine::MeshRenderer>().mesh = std::make_shared<const Mesh>(std::move(tyres));
}

}  // namespace content

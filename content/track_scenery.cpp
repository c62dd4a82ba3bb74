/*
 * Turns the pads, box props and trees of a track into three meshes, each becoming one object under
 * `world`. Every prop and tree spot is first measured against the centre line `line`: a prop too
 * close is logged and left out, a tree spot is dropped silently and another is drawn. The trees
 * all come from one random sequence, so the order and number of its draws decide the whole layout.
 */
#include "content/track_scenery.h"

#include <algorithm>

#include "content/scenery_shapes.h"
#include "content/track_file.h"
#include "content/track_geometry.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/random_sequence.h"
#include "engine/scene.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float PAD_Y = -0.03f;
constexpr float TREE_CLEARANCE = 6.0f;  // metres beyond the wall that stay free of trees

const Color TRUNK{0.42f, 0.28f, 0.16f, 1.0f};

void AddTree(Mesh& mesh, Vector3 base, float scale, Color leaves) {
    Scenery::OrientedBox(mesh, base, Vector3{0.5f, 2.2f, 0.5f} * scale, 0.0f, TRUNK);
    // Foliage as a four-sided pyramid over a short box: reads as a tree from any side at a glance.
    const float r = 2.0f * scale;
    const Vector3 skirt = base + Vector3{0.0f, 1.8f * scale, 0.0f};
    const Vector3 top = base + Vector3{0.0f, 6.5f * scale, 0.0f};
    const Vector3 c[4] = {skirt + Vector3{-r, 0, -r}, skirt + Vector3{r, 0, -r}, skirt + Vector3{r, 0, r},
                          skirt + Vector3{-r, 0, r}};
    // The modulo closes the ring: side 3 joins corner 3 to corner 0. Sides and underside are wound
    // alike as seen from outside, so swapping two corners would turn that face inwards.
    for (int i = 0; i < 4; ++i) mesh.AddTriangle(c[(i + 1) % 4], c[i], top, leaves);
    mesh.AddQuad(c[0], c[1], c[2], c[3], leaves.Shaded(0.8f));
}

}  // namespace

void BuildScenery(engine::Scene& scene, SceneObject& world, const TrackDefinition& track,
                  const std::vector<Vector3>& line, float wallAt, Vector2 lo, Vector2 hi) {
    const int sceneryLayer = engine::Layers::NameToLayer("Scenery");
    Mesh pads;
    // A pad's corners are flat pairs: their y is the world's z.
    for (const TrackPad& pad : track.pads)
        pads.AddQuad({pad.min.x, PAD_Y, pad.min.y}, {pad.min.x, PAD_Y, pad.max.y},
                     {pad.max.x, PAD_Y, pad.max.y}, {pad.max.x, PAD_Y, pad.min.y}, pad.color);
    Mesh props;
    for (const TrackProp& prop : track.props) {
        // The longer side stands in for both, so the yaw can be ignored: 10 by 4 gives 7.1, above
        // its true half diagonal of about 5.4.
        const float reach = 0.5f * std::max(prop.size.x, prop.size.z) * 1.42f;  // half diagonal
        if (Scenery::DistanceToLine(prop.position, line) < wallAt + reach) {
            engine::Log::Warning("Track '{}': a prop at ({}, {}) would stand on the road; left out",
                                 track.name, prop.position.x, prop.position.z);
            continue;
        }
        Scenery::OrientedBox(props, prop.position, prop.size, prop.yaw, prop.color);
    }
    Mesh trees;
    // The track's own seed, so a track keeps its trees from race to race and on every platform.
    engine::RandomSequence random(track.seed);
    const float clearance = wallAt + TREE_CLEARANCE;
    // At most 20 tries per tree, so a crowded ground ends with fewer trees instead of looping on:
    // 50 trees get 1000 tries.
    for (int placed = 0, tries = 0; placed < track.trees && tries < track.trees * 20; ++tries) {
        const float x = random.Range(lo.x + 20.0f, hi.x - 20.0f);
        const Vector3 p{x, GROUND_Y, random.Range(lo.y + 20.0f, hi.y - 20.0f)};
        // A rejected spot has already used two draws, so a change to the clearance or the line
        // shifts the trees after it as well.
        if (Scenery::DistanceToLine(p, line) < clearance) continue;
        // Drawn in a statement of its own: C++ leaves the order of call arguments open, so two
        // draws inside the call could swap between compilers.
        const float shade = random.Range(0.8f, 1.15f);
        AddTree(trees, p, random.Range(0.8f, 1.5f), track.treeColor.Shaded(shade));
        ++placed;
    }
    MeshObject(scene, "Pads", &world, std::move(pads), sceneryLayer, false);
    MeshObject(scene, "Props", &world, std::move(props), sceneryLayer, false);
    MeshObject(scene, "Trees", &world, std::move(trees), sceneryLayer, false);
}

}  // namespace content

/*
 * Forwards scene-level ray queries to the scene's PhysicsWorld and holds the layer matrix that
 * worlds read for pair filtering. WorldOf remembers the last world it found, so a dying world must
 * call ForgetWorld or the pointer would dangle. Matrix edits write both rows of a pair, keeping it
 * symmetric, and raise the version that PhysicsWorld compares in SyncLayers.
 */
#include "engine/physics/physics.h"

#include <array>

#include "engine/physics/physics_world.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Layers by number, as engine/layers.h defines them.
constexpr int kDefault = 0;
constexpr int kBoundaries = 4;
constexpr int kIgnoreCollision = 6;
constexpr int kTrack = 7;

std::array<std::uint32_t, Layers::Count> MakeDefaultMatrix() {
    std::array<std::uint32_t, Layers::Count> rows{};
    rows.fill(~0u);
    const std::uint32_t ghostMeets = Layers::Bit(kDefault) | Layers::Bit(kTrack) | Layers::Bit(kBoundaries);
    for (int layer = 0; layer < Layers::Count; ++layer) {
        if ((ghostMeets & Layers::Bit(layer)) != 0) continue;
        // Row 6 ends up without any layer but 0, 4 and 7; its own bit goes too, so two objects on
        // layer 6 never meet.
        rows[kIgnoreCollision] &= ~Layers::Bit(layer);
        rows[layer] &= ~Layers::Bit(kIgnoreCollision);
    }
    return rows;
}

std::array<std::uint32_t, Layers::Count> matrix = MakeDefaultMatrix();
std::uint32_t matrixVersion = 1;

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::Count; }

// The world last asked for by scene: the query forms taking a Scene skip the module search when the
// same scene asks again. A world clears it when it goes.
const Scene* cachedScene = nullptr;
PhysicsWorld* cachedWorld = nullptr;

PhysicsWorld* WorldOf(Scene& scene) {
    if (&scene == cachedScene) return cachedWorld;
    PhysicsWorld* world = scene.FindModule<PhysicsWorld>();
    // A failed search is not cached, so a world added to the scene later is still found.
    if (world != nullptr) {
        cachedScene = &scene;
        cachedWorld = world;
    }
    return world;
}

}  // namespace

namespace physics_detail {
void ForgetWorld(const PhysicsWorld* world) {
    if (cachedWorld == world) {
        cachedWorld = nullptr;
        cachedScene = nullptr;
    }
}
}  // namespace physics_detail

namespace Physics {

bool Raycast(Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             const RigidBody* ignore) {
    PhysicsWorld* world = WorldOf(scene);
    return world != nullptr && world->Raycast(ray, hit, maxDistance, layerMask, ignore);
}

int RaycastNonAlloc(Scene& scene, const Ray& ray, std::span<RaycastHit> hits, float maxDistance,
                    std::uint32_t layerMask, const RigidBody* ignore) {
    PhysicsWorld* world = WorldOf(scene);
    return world != nullptr ? world->RaycastNonAlloc(ray, hits, maxDistance, layerMask, ignore) : 0;
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    if (ignore) {
        matrix[layerA] &= ~Layers::Bit(layerB);
        matrix[layerB] &= ~Layers::Bit(layerA);
    } else {
        matrix[layerA] |= Layers::Bit(layerB);
        matrix[layerB] |= Layers::Bit(layerA);
    }
    // Raised even if the bits already had this value, so a repeated call still makes each world
    // rebuild its bodies on the next step.
    ++matrixVersion;
}

bool GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (matrix[layerA] & Layers::Bit(layerB)) == 0;
}

// An invalid layer gets row 0; BuildBody relies on this when it passes an unchecked object layer.
std::uint32_t LayerCollisionMask(int layer) { return matrix[ValidLayer(layer) ? layer : kDefault]; }

void ResetLayerCollisions() {
    matrix = MakeDefaultMatrix();
    // Counts on instead of restarting at 1, which could equal a version some world has already
    // stored and hide the reset.
    ++matrixVersion;
}

std::uint32_t LayerCollisionVersion() { return matrixVersion; }

}  // namespace Physics
}  // namespace engine

/*
 * Gives random meshes to a list of renderers once per request; the flag is cleared before any
 * work, so a request that finds no meshes is used up too.
 */
#include "game/race/trees_asigner.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"

namespace game {

void TreesAsigner::OnFrame() {
    if (!assign) return;
    assign = false;
    // Six meshes give 4, two give 2.
    const int kinds = std::min(TREE_KINDS, static_cast<int>(treesMesh.size()));
    if (kinds < TREE_KINDS)
        engine::Log::Warning("TreesAsigner: {} tree meshes, {} expected; drawing from those there are",
                             treesMesh.size(), TREE_KINDS);
    if (kinds == 0) return;
    for (engine::MeshRenderer* tree : trees)
        if (tree != nullptr)
            tree->mesh = treesMesh[static_cast<std::size_t>(engine::Random::Range(0, kinds))];
}

}  // namespace game

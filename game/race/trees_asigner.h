#pragma once
// Dresses a scene's trees: in the first frame it is asked to (`assign`), every tree holder gets one of
// the first four tree meshes at random.

#include <vector>

#include "engine/component.h"
#include "engine/mesh.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class TreesAsigner : public engine::Component {
public:
    // Trees are drawn from this many meshes at most, however many the list holds.
    static constexpr int TREE_KINDS = 4;

    std::vector<engine::MeshRenderer*> trees;
    std::vector<engine::MeshPtr> treesMesh;
    bool assign = false;

    void OnFrame() override;
};

}  // namespace game

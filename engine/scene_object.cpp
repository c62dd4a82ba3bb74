/*
 * Keeps an object's place in its tree and its active state, and passes changes of activity on to
 * the scene. An object counts as active only while its own flag and those of all its ancestors are
 * set. SetActive and SetParent therefore end in RefreshActive, which hands the components of the
 * whole subtree to Scene::UpdateActive. Objects without a parent are listed in the scene's roots,
 * the others in their parent's children.
 */
#include "engine/scene_object.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void SceneObject::RefreshActive() {
    for (auto& c : components_) scene_->UpdateActive(*c);
    for (SceneObject* child : children_) child->RefreshActive();
}

void SceneObject::SetLayer(int layer) {
    // The count below is shared by all objects, so setting the same layer again must not move it,
    // or every follower would reread layers for nothing.
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
}

void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read while the old parent is still in place: world values come from walking the parent
    // chain.
    Vector3 position = transform_.Position();
    Quaternion rotation = transform_.Rotation();
    bool wasActive = ActiveInHierarchy();
    scene_->DetachFromParent(*this);
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else {
        scene_->roots_.push_back(this);
    }
    if (worldPositionStays) transform_.SetPositionAndRotation(position, rotation);
    // Components hear of the move only if it flips the result, as when an active object goes under
    // an inactive parent.
    if (wasActive != ActiveInHierarchy()) RefreshActive();
}

void SceneObject::SetAsLastSibling() {
    std::vector<SceneObject*>& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Rotating keeps the others in order: moving A in A, B, C gives B, C, A.
    if (it != siblings.end()) std::rotate(it, it + 1, siblings.end());
}

void SceneObject::CollectDescendants(std::vector<SceneObject*>& out) const {
    for (SceneObject* child : children_) {
        out.push_back(child);
        child->CollectDescendants(out);
    }
}

SceneObject* SceneObject::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    // Without a slash the head is the whole path. For "a/b" the head is "a", and that child is
    // asked for "b".
    std::string_view head = path.substr(0, slash);
    for (SceneObject* child : children_) {
        if (child->destroyed_ || child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A miss here does not end the search, since a later sibling may share the name and hold
        // the rest of the path.
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const { return parent_ != nullptr ? parent_->Path() + "/" + name : name; }

bool SceneObject::IsDead(const Component* c) { return c->IsDestroyed(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Stays valid after the move below, which transfers the pointer and not the component. Owner
    // and list are set before the scene learns of it.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
}

}  // namespace engine

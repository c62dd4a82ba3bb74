#pragma once
// A scene object: name, tag, layer, active flag, a transform, children and components.
// Objects are owned by their scene; components by their object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Scene& GetScene() const { return *scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    int Layer() const { return layer_; }
    // Takes effect in physics on the next step.
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    // Moves on whenever any object's layer changes, so a system that follows layers reads them only then.
    static std::uint64_t LayerChanges() { return layerChanges_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activating or deactivating enables or disables the components of this object and its children.
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    // Appends every object below this one, this one excluded, parents before their children and
    // siblings in order: the order in which a container's path nodes or spawn points are laid out.
    void CollectDescendants(std::vector<SceneObject*>& out) const;
    // Keeps the world pose when worldPositionStays is true.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Moves this object after its siblings: widgets are drawn, and hit, in sibling order, so this puts a
    // pop-up above the screen it covers. Setting the same parent again does not reorder.
    void SetAsLastSibling();
    // Child by name, or by path "a/b/c" below this object.
    SceneObject* Find(std::string_view path) const;
    // Path from the scene root, "Root/Child".
    std::string Path() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsDead(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !IsDead(c.get())) out.push_back(t);
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents<T>(out);
        for (SceneObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Scene;
    static bool IsDead(const Component* c);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();

    Scene* scene_;
    Transform transform_;
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#pragma once
// A scene owns its objects. It walks its components in creation order for each phase of the frame;
// additions wait until the next phase begins and destruction is flushed at the end of the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class Component;

// A system that lives with a scene (the physics world, for one) and is stepped by the frame loop.
class SceneModule {
public:
    virtual ~SceneModule() = default;
    // After every component's OnPhysicsStep, once per fixed step.
    virtual void PhysicsStep(float fixedDeltaTime) = 0;
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    // A new root object, or a child of `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame: OnDisable / OnDestroy run then, children go too.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Runs every pending destruction now (the frame loop calls it at the end of a frame).
    void FlushDestroyed();

    // Lifecycle calls for components added while a batch is open wait until the outermost batch closes,
    // so a builder can set up a whole tree (and its settings) before any OnCreate/OnEnable runs.
    class Batch {
    public:
        explicit Batch(Scene& scene);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Scene& scene_;
    };

    // Finding. Inactive objects are skipped unless said otherwise.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
    // In creation order, including components added since the current phase began.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto* list : {&components_, &pending_})
            for (Component* c : *list)
                if (auto* t = dynamic_cast<T*>(c); t != nullptr && Usable(*c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto* list : {&components_, &pending_})
            for (Component* c : *list)
                if (auto* t = dynamic_cast<T*>(c); t != nullptr && Usable(*c, includeInactive))
                    out.push_back(t);
    }
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    // Moves on whenever a component is added, destroyed, enabled or disabled: a search of the scene
    // made under one value finds the same components as long as the value holds. Values come from one
    // count for the whole process, so no two scenes ever show the same one: a search cached under a
    // value cannot be taken for another scene's, even one built at the same address.
    std::uint64_t ComponentSetVersion() const { return componentSetVersion_; }

    // Modules: one per type, created on first use.
    template <class M>
    M& Module() {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return *t;
        auto owned = std::make_unique<M>(*this);
        M& ref = *owned;
        modules_.push_back(std::move(owned));
        return ref;
    }
    template <class M>
    M* FindModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }

    // Frame phases, called by the frame loop.
    void RunStarts();
    void RunPhysicsStep(float fixedDeltaTime);
    void RunFrame();
    void RunLateFrame();

    // Moves a root object (and its tree) into another scene; used for objects that survive loads.
    void MoveRootTo(SceneObject& root, Scene& other);
    // Disables and destroys everything now (scene unload).
    void Unload();

private:
    friend class SceneObject;
    friend class Component;
    static bool Usable(const Component& c, bool includeInactive);
    void Register(Component& component);
    void Announce(Component& component);  // OnCreate/OnEnable as the component's state requires
    void UpdateActive(Component& component);
    void SetActive(Component& component, bool active);  // keeps the counts below in step
    void MergePending();
    void DropFromLists(Component& component);
    template <class Hook>
    void RunPhase(std::vector<Component*>& list, std::uint8_t phaseBit, Hook hook);
    // Puts an active, started component into the phase lists of the hooks it may have, each at its place
    // in creation order.
    void Enlist(Component& component);
    void EnlistIn(std::vector<Component*>& list, std::uint8_t phaseBit, Component& component);
    void DestroyNow(SceneObject& object);
    void DisableTree(SceneObject& object);
    void DestroyTree(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void EndComponent(Component& component);
    void FreeComponent(Component& component);
    void EndTree(SceneObject& object);
    void FreeTree(SceneObject& object);
    void DetachFromParent(SceneObject& object);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // Every component, in creation order; the phases walk shorter lists cut from it in the same order.
    std::vector<Component*> components_;
    std::vector<Component*> pending_;    // added since the last phase began
    std::vector<Component*> unstarted_;  // not started yet
    // The phase lists hold only the components that run: a component joins them when it has started and
    // whenever it becomes active again, and leaves them after a walk finds it inactive or without that
    // hook (see Component). A scene's hidden panels and idle objects cost its phases nothing.
    std::vector<Component*> physicsStepping_;
    std::vector<Component*> framing_;
    std::vector<Component*> lateFraming_;
    // The phase list being walked and the walk's place in it, so that a component enlisted before that
    // place during the walk does not make the walk visit the current one twice.
    std::vector<Component*>* walking_ = nullptr;
    std::size_t walkAt_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Component*> unannounced_;  // waiting for the open batch to close
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
    std::vector<std::unique_ptr<SceneModule>> modules_;
    int batchDepth_ = 0;
    static std::uint64_t NextComponentSetVersion();
    std::uint64_t componentSetVersion_ = NextComponentSetVersion();
    int awaitingStart_ = 0;  // active components whose OnStart has not run yet
};

}  // namespace engine

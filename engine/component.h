#pragma once
// Base of every component. The scene calls the lifecycle hooks at fixed moments:
//   OnCreate    once, when the component first exists on an active object (settings already applied)
//   OnEnable    each time it becomes active and enabled
//   OnStart     once, before its first OnFrame / OnPhysicsStep
//   OnPhysicsStep every fixed step (0.02 s of game time), OnFrame / OnLateFrame every frame
//   OnDisable   each time it stops being active and enabled (its routines stop too)
//   OnDestroy   once, when it or its object is destroyed (deferred to the end of the frame)
// Contact and trigger hooks run after each physics step.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return active_; }
    bool IsDestroyed() const { return destroyed_; }

    // Shortcuts to the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines stop when this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls on game time; they belong to this component and stop with it.
    void Invoke(std::function<void()> call, float delaySeconds);
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // A component without its own frame or step hooks reaches these: it is marked, and the scene stops
    // calling that hook on it (most components of a scene have none of the three).
    virtual void OnFrame() { skips_ |= SKIPS_FRAME; }
    virtual void OnPhysicsStep() { skips_ |= SKIPS_PHYSICS_STEP; }
    virtual void OnLateFrame() { skips_ |= SKIPS_LATE_FRAME; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactEnter(const Collision&) {}
    virtual void OnContactStay(const Collision&) {}
    virtual void OnContactExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class SceneObject;
    friend class Scene;
    // Bits per frame phase: SKIPS_ marks a hook the component turned out not to have, LISTED_ its place
    // in the scene's list for that phase (held only while it is active and started).
    static constexpr std::uint8_t SKIPS_FRAME = 1, SKIPS_PHYSICS_STEP = 2, SKIPS_LATE_FRAME = 4;
    SceneObject* object_ = nullptr;
    std::uint64_t order_ = 0;  // place in the scene's creation order, which every phase follows
    bool enabled_ = true;
    bool active_ = false;   // last state announced through OnEnable/OnDisable
    bool created_ = false;  // OnCreate has run
    bool started_ = false;  // OnStart has run
    bool destroyed_ = false;
    bool queued_ = false;      // waiting in an open Scene::Batch
    std::uint8_t skips_ = 0;   // SKIPS_ bits: hooks this component does not have
    std::uint8_t listed_ = 0;  // SKIPS_ bits again: the phase lists it is in
};

}  // namespace engine

#include "engine/scene_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}
}  // namespace engine

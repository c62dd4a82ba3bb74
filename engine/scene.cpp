#include "engine/scene.h"

#include <algorithm>
#include <atomic>

#include "engine/component.h"
#include "engine/delayed_calls.h"
#include "engine/routine_scheduler.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { Unload(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
    return object;
}

// ---- lifecycle -------------------------------------------------------------------------------

Scene::Batch::Batch(Scene& scene) : scene_(scene) { ++scene_.batchDepth_; }

Scene::Batch::~Batch() {
    if (--scene_.batchDepth_ > 0) return;
    std::vector<Component*> waiting;
    waiting.swap(scene_.unannounced_);
    for (Component* c : waiting) {
        c->queued_ = false;
        scene_.UpdateActive(*c);
    }
}

std::uint64_t Scene::NextComponentSetVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Scene::Register(Component& component) {
    pending_.push_back(&component);
    componentSetVersion_ = NextComponentSetVersion();
    UpdateActive(component);
}

void Scene::UpdateActive(Component& c) {
    if (c.destroyed_) return;
    if (batchDepth_ > 0) {
        if (!c.queued_) {
            c.queued_ = true;
            unannounced_.push_back(&c);
        }
        return;
    }
    bool objectActive = c.object_->ActiveInHierarchy();
    if (objectActive && !c.created_) {
        c.created_ = true;
        c.OnCreate();
        if (c.destroyed_) return;
    }
    bool shouldBeActive = c.enabled_ && objectActive && c.created_;
    if (shouldBeActive == c.active_) return;
    SetActive(c, shouldBeActive);
    if (shouldBeActive) {
        c.OnEnable();
    } else {
        c.OnDisable();
        RoutineScheduler::StopAll(c);
    }
}

void Scene::SetActive(Component& c, bool active) {
    c.active_ = active;
    componentSetVersion_ = NextComponentSetVersion();
    if (!c.started_) awaitingStart_ += active ? 1 : -1;
    if (active) Enlist(c);
}

bool Scene::Usable(const Component& c, bool includeInactive) {
    return !c.destroyed_ && (includeInactive || c.active_);
}

// ---- destruction -----------------------------------------------------------------------------

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    doomedObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    doomedComponents_.push_back(&component);
}

void Scene::FlushDestroyed() {
    // Taken one at a time from the lists themselves: destroying an object takes its children and their
    // components off the lists too, so nothing freed is visited when a parent and a child both go.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        if (!doomedComponents_.empty()) {
            DestroyComponentNow(*doomedComponents_.front());
        } else {
            DestroyNow(*doomedObjects_.front());
        }
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroyed_) {
        std::erase(doomedComponents_, &c);
        return;
    }
    EndComponent(c);
    FreeComponent(c);
}

// Everything but freeing: once its OnDestroy has run, nothing calls the component again.
void Scene::EndComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.active_) {
        SetActive(c, false);
        c.OnDisable();
    }
    RoutineScheduler::StopAll(c);
    DelayedCalls::CancelAll(c);
    if (c.created_) c.OnDestroy();
    c.destroyed_ = true;
    DropFromLists(c);
    std::erase(unannounced_, &c);
    std::erase(doomedComponents_, &c);
}

void Scene::FreeComponent(Component& c) {
    auto& owned = c.object_->components_;
    std::erase_if(owned, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::DisableTree(SceneObject& object) {
    // Parent first, the order of deactivation: every OnDisable of the tree runs before anything in it is
    // freed, so a parent that unsubscribes from a child's event still finds the child there.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.active_) continue;
        SetActive(c, false);
        c.OnDisable();
        RoutineScheduler::StopAll(c);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) DisableTree(*object.children_[i]);
}

void Scene::DestroyNow(SceneObject& object) {
    DisableTree(object);
    DestroyTree(object);
}

void Scene::DestroyTree(SceneObject& object) {
    EndTree(object);
    FreeTree(object);
}

// Children first, so a child's OnDestroy runs before its parent's; and nothing of the tree is freed until
// every OnDestroy in it has run, because a parent's OnDestroy unsubscribes from its children's events.
void Scene::EndTree(SceneObject& object) {
    for (std::size_t i = object.children_.size(); i-- > 0;) EndTree(*object.children_[i]);
    for (std::size_t i = object.components_.size(); i-- > 0;) EndComponent(*object.components_[i]);
}

void Scene::FreeTree(SceneObject& object) {
    while (!object.children_.empty()) FreeTree(*object.children_.back());
    while (!object.components_.empty()) object.components_.pop_back();
    DetachFromParent(object);
    std::erase(doomedObjects_, &object);
    std::erase_if(objects_, [&object](const std::unique_ptr<SceneObject>& p) { return p.get() == &object; });
}

void Scene::DetachFromParent(SceneObject& object) {
    if (object.parent_ != nullptr) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    } else {
        std::erase(roots_, &object);
    }
}

void Scene::Unload() {
    // The whole scene is disabled, then ended, before any of it is freed: objects meet through each
    // other's events.
    std::vector<SceneObject*> roots(roots_);
    for (SceneObject* root : roots) DisableTree(*root);
    for (SceneObject* root : roots) EndTree(*root);
    for (SceneObject* root : roots) FreeTree(*root);
    objects_.clear();
    roots_.clear();
    components_.clear();
    pending_.clear();
    unstarted_.clear();
    physicsStepping_.clear();
    framing_.clear();
    lateFraming_.clear();
    unannounced_.clear();
    doomedObjects_.clear();
    doomedComponents_.clear();
    modules_.clear();
    awaitingStart_ = 0;
}

void Scene::MoveRootTo(SceneObject& root, Scene& other) {
    if (root.parent_ != nullptr || &other == this) return;
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&root](const std::unique_ptr<SceneObject>& p) { return p.get() == &root; });
    if (it == objects_.end()) return;
    // Move the whole tree: objects and their components change owners, callbacks keep their order.
    std::vector<SceneObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (SceneObject* child : tree[i]->children_) tree.push_back(child);
    for (SceneObject* o : tree) {
        auto owned = std::find_if(objects_.begin(), objects_.end(),
                                  [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        other.objects_.push_back(std::move(*owned));
        objects_.erase(owned);
        o->scene_ = &other;
        for (auto& c : o->components_) {
            Component* raw = c.get();
            DropFromLists(*raw);
            other.pending_.push_back(raw);
            other.componentSetVersion_ = NextComponentSetVersion();
            if (raw->active_ && !raw->started_) {
                --awaitingStart_;
                ++other.awaitingStart_;
            }
        }
    }
    std::erase(roots_, &root);
    other.roots_.push_back(&root);
}

// ---- finding ---------------------------------------------------------------------------------

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (SceneObject* root : roots_)
            if (!root->destroyed_ && root->name == head)
                if (SceneObject* found = root->Find(nameOrPath.substr(slash + 1))) return found;
        return nullptr;
    }
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == nameOrPath && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

void Scene::FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o.get());
}

// ---- phases ----------------------------------------------------------------------------------

void Scene::MergePending() {
    if (pending_.empty()) return;
    components_.insert(components_.end(), pending_.begin(), pending_.end());
    unstarted_.insert(unstarted_.end(), pending_.begin(), pending_.end());
    for (Component* c : pending_) {
        c->order_ = ++nextOrder_;
        Enlist(*c);  // one that arrives running, moved in from another scene
    }
    pending_.clear();
}

void Scene::DropFromLists(Component& c) {
    for (std::vector<Component*>* list :
         {&components_, &pending_, &unstarted_, &physicsStepping_, &framing_, &lateFraming_})
        std::erase(*list, &c);
    c.order_ = 0;
    c.listed_ = 0;
    componentSetVersion_ = NextComponentSetVersion();
}

void Scene::Enlist(Component& c) {
    // A pending component has no place in the order yet: it is enlisted when it is merged.
    if (c.order_ == 0 || !c.active_ || !c.started_ || c.destroyed_) return;
    EnlistIn(physicsStepping_, Component::SKIPS_PHYSICS_STEP, c);
    EnlistIn(framing_, Component::SKIPS_FRAME, c);
    EnlistIn(lateFraming_, Component::SKIPS_LATE_FRAME, c);
}

void Scene::EnlistIn(std::vector<Component*>& list, std::uint8_t phaseBit, Component& c) {
    if (((c.listed_ | c.skips_) & phaseBit) != 0) return;
    c.listed_ |= phaseBit;
    const auto at =
        std::upper_bound(list.begin(), list.end(), c.order_,
                         [](std::uint64_t order, const Component* o) { return order < o->order_; });
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &c);
    // Enlisted behind the walk's place: the walk has passed it, and the current one moved up by one.
    if (&list == walking_ && index <= walkAt_) ++walkAt_;
}

void Scene::RunStarts() {
    MergePending();
    if (awaitingStart_ == 0) return;  // the usual frame: every active component has started
    // Index walk: a component started here may add others; they wait in pending_ for the next frame.
    bool started = false;
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i];
        if (c->active_ && !c->started_ && !c->destroyed_) {
            c->started_ = true;
            --awaitingStart_;
            started = true;
            Enlist(*c);
            c->OnStart();
        }
    }
    if (started) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

// One walk of a phase list in creation order. The components found inactive or without the hook this
// time leave the list afterwards, so from then on a phase touches only the components that have work
// in it. Every listed component has started.
template <class Hook>
void Scene::RunPhase(std::vector<Component*>& list, std::uint8_t phaseBit, Hook hook) {
    MergePending();
    walking_ = &list;
    bool stale = false;
    for (walkAt_ = 0; walkAt_ < list.size(); ++walkAt_) {
        Component* c = list[walkAt_];
        if (!c->active_) {
            stale = true;
            continue;
        }
        hook(*c);
        stale = stale || (c->skips_ & phaseBit) != 0;
    }
    walking_ = nullptr;
    if (!stale) return;
    // Judged as they are now: one enabled again after its turn stays.
    std::erase_if(list, [phaseBit](Component* c) {
        const bool leaves = !c->active_ || (c->skips_ & phaseBit) != 0;
        if (leaves) c->listed_ &= static_cast<std::uint8_t>(~phaseBit);
        return leaves;
    });
}

void Scene::RunPhysicsStep(float fixedDeltaTime) {
    RunPhase(physicsStepping_, Component::SKIPS_PHYSICS_STEP, [](Component& c) { c.OnPhysicsStep(); });
    for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->PhysicsStep(fixedDeltaTime);
}

void Scene::RunFrame() {
    RunPhase(framing_, Component::SKIPS_FRAME, [](Component& c) { c.OnFrame(); });
}

void Scene::RunLateFrame() {
    RunPhase(lateFraming_, Component::SKIPS_LATE_FRAME, [](Component& c) { c.OnLateFrame(); });
}

}  // namespace engine

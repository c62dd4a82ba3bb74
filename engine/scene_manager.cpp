/*
 * Keeps one active scene and one persistent scene, and switches the active one through a build
 * list of named builder functions. LoadScene only records an index for ApplyPendingLoad to act on
 * later, while LoadSceneNow switches at once; both end in LoadIndexNow. Roots marked by
 * DontDestroyOnLoad wait in a list until MoveSurvivors hands them to the persistent scene, which
 * has to happen before the old scene is freed.
 */
#include "engine/scene_manager.h"

#include <memory>
#include <optional>
#include <variant>

#include "engine/log.h"
#include "engine/scene.h"

namespace engine::SceneManager {
namespace {

struct Entry {
    std::string name;
    Builder builder;
};

struct State {
    std::vector<Entry> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    int activeIndex = -1;
    std::optional<int> pendingIndex;
    std::vector<SceneObject*> survivors;  // moved to the persistent scene at the end of the frame
};
State& S() {
    static State state;
    return state;
}

const std::string NO_SCENE;

void MoveSurvivors() {
    auto& s = S();
    for (SceneObject* root : s.survivors) {
        Scene& from = root->GetScene();
        // A root marked twice is already in the persistent scene on the second visit and is
        // skipped.
        if (&from != s.persistent.get()) from.MoveRootTo(*root, Persistent());
    }
    s.survivors.clear();
}

bool LoadIndexNow(int index) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.buildList.size())) {
        Log::Error("Scene index {} is not in the build list", index);
        return false;
    }
    // Must come before the reset, or the marked roots would be freed with the old scene.
    MoveSurvivors();
    s.active.reset();  // unloads: OnDisable and OnDestroy of every component of the old scene
    s.active = std::make_unique<Scene>(s.buildList[static_cast<std::size_t>(index)].name);
    s.activeIndex = index;
    {
        // Closing the batch runs the queued OnCreate/OnEnable calls once the builder has finished;
        // the second MoveSurvivors then picks up roots marked during them.
        Scene::Batch batch(*s.active);
        s.buildList[static_cast<std::size_t>(index)].builder(*s.active);
    }
    MoveSurvivors();
    Log::Info("Scene '{}' loaded", s.active->Name());
    return true;
}

}  // namespace

void Register(const std::string& name, Builder builder) {
    for (Entry& e : S().buildList) {
        // Registering a known name swaps its builder but keeps its index: after A, B and A again,
        // B is still 1.
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    S().buildList.push_back({name, std::move(builder)});
}

bool Has(std::string_view name) { return BuildIndex(name) >= 0; }

int BuildIndex(std::string_view name) {
    const auto& list = S().buildList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

int SceneCount() { return static_cast<int>(S().buildList.size()); }

void LoadScene(std::string_view name) {
    int index = BuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return;
    }
    // A later request replaces an earlier one, while a failed lookup above leaves the earlier one
    // standing.
    S().pendingIndex = index;
}

void LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        Log::Error("Scene index {} couldn't be loaded: it is not in the build list", buildIndex);
        return;
    }
    S().pendingIndex = buildIndex;
}

bool LoadSceneNow(std::string_view name) {
    int index = BuildIndex(name);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded: it is not in the build list", name);
        return false;
    }
    S().pendingIndex.reset();
    return LoadIndexNow(index);
}

bool LoadPending() { return S().pendingIndex.has_value(); }

bool ApplyPendingLoad() {
    MoveSurvivors();
    auto& s = S();
    if (!s.pendingIndex) return false;
    int index = *s.pendingIndex;
    // Cleared before loading, so a LoadScene made by the new scene's callbacks is kept for the
    // next call.
    s.pendingIndex.reset();
    return LoadIndexNow(index);
}

Scene& Active() {
    auto& s = S();
    if (!s.active) s.active = std::make_unique<Scene>("Untitled");
    return *s.active;
}

bool HasActive() { return S().active != nullptr; }

const std::string& ActiveSceneName() { return S().active ? S().active->Name() : NO_SCENE; }
int ActiveBuildIndex() { return S().activeIndex; }

Scene& Persistent() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

void DontDestroyOnLoad(SceneObject& root) {
    // MoveRootTo ignores objects that have a parent, so the topmost ancestor is marked and its
    // whole tree survives.
    SceneObject* top = &root;
    while (top->Parent() != nullptr) top = top->Parent();
    S().survivors.push_back(top);
}

void Reset() {
    auto& s = S();
    s.active.reset();
    s.persistent.reset();
    s.buildList.clear();
    s.activeIndex = -1;
    s.pendingIndex.reset();
    s.survivors.clear();
}

}  // namespace engine::SceneManager

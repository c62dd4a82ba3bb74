/*
 * Drives the scene graph through the public calls of Scene, SceneManager and EngineLoop and checks
 * which component hooks run, in which order and how often. Small components write their hook calls
 * into a vector of strings; a test acts, runs a frame or flushes the destroyed objects, then
 * compares the vector with the expected list. Clearing the vector between steps confines each
 * comparison to what happened since. The fixture resets the engine around each test, because the
 * loop and the active scene are reached through static calls and would otherwise carry over. Later
 * tests cover teardown order, the order within a phase and the version number of the component
 * set.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine_loop.h"
#include "engine/event.h"
#include "engine/scene_manager.h"

using namespace engine;

namespace {

// Records every lifecycle call into a shared journal as "<name>.<hook>".
struct Recorder : Component {
    // Holds the vector by reference, so the journal must outlive the component, including the
    // hooks that run while it is torn down.
    explicit Recorder(std::vector<std::string>& journal, std::string id)
        : journal(journal), id(std::move(id)) {}
    std::vector<std::string>& journal;
    std::string id;
    void Note(const char* hook) { journal.push_back(id + "." + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

struct Marker : Component {};

class SceneTest : public ::testing::Test {
protected:
    // Both ends reset, so a test neither inherits engine state nor leaves any. The journal is a
    // fixture member and so outlives TearDown: a Recorder that still notes something during that
    // reset has a vector to write to.
    void SetUp() override { EngineLoop::Reset(); }
    void TearDown() override { EngineLoop::Reset(); }
    // Asks for the active scene at each call instead of keeping a reference, since loading a scene
    // can change the answer in the middle of a test.
    Scene& scene() { return SceneManager::Active(); }
    std::vector<std::string> journal;
};

TEST_F(SceneTest, LifecycleRunsInOrderAcrossAFrame) {
    SceneObject& o = scene().CreateObject("Car");
    o.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
    journal.clear();
    EngineLoop::Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.step", "a.frame", "a.late"}));
    journal.clear();
    // Destroy only queues the object. The next frame still gives it a full turn, so a.frame and
    // a.late come before a.disable and a.destroy. That frame lasts 0 seconds, which leaves no time
    // for a physics step, hence no a.step; a.start is missing because it ran in the frame before.
    scene().Destroy(o);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    EngineLoop::Frame(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.frame", "a.late", "a.disable", "a.destroy"}));
    EXPECT_EQ(scene().Find("Car"), nullptr);
}

TEST_F(SceneTest, BatchDefersCreateUntilSettingsAreInPlace) {
    {
        // The batch ends with the inner braces, and that is when the held-back create and enable
        // run. The check inside the block must therefore see an empty journal, the one after it
        // both entries.
        Scene::Batch batch(scene());
        SceneObject& o = scene().CreateObject("Car");
        o.AddComponent<Recorder>(journal, "a");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    SceneObject& parent = scene().CreateObject("Parent");
    SceneObject& child = scene().CreateObject("Child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    // Switching the parent does not touch the child's own flag, yet the child's component is
    // disabled and enabled with it. Create appears once in the journal: reactivation repeats
    // enable, not create.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.create", "c.enable", "c.disable", "c.enable"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectIsCreatedOnlyWhenActivated) {
    SceneObject& o = scene().CreateObject("Hidden");
    o.SetActive(false);
    o.AddComponent<Recorder>(journal, "h");
    EXPECT_TRUE(journal.empty());
    EngineLoop::Frame(0.02f);
    EXPECT_TRUE(journal.empty());
    // Activation runs create and enable; start waits for the next frame, where it comes before the
    // step. The earlier frame with the object inactive must leave no trace.
    o.SetActive(true);
    EngineLoop::Frame(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"h.create", "h.enable", "h.start", "h.step", "h.frame", "h.late"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoCallsButIsStillCreated) {
    SceneObject& o = scene().CreateObject("Car");
    auto& r = o.AddComponent<Recorder>(journal, "a");
    // AddComponent has already run create and enable by now, so disabling adds a.disable. The
    // component is off before its first frame, so not even OnStart is called.
    r.SetEnabled(false);
    EngineLoop::Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.enable", "a.disable"}));
}

TEST_F(SceneTest, ComponentAddedDuringFrameStartsNextFrame) {
    struct Spawner : Component {
        // A pointer, not a reference, because AddComponent builds the Spawner without arguments
        // and the test fills this in afterwards. It must be set before the first frame, as OnFrame
        // dereferences it.
        std::vector<std::string>* journal;
        bool done = false;
        void OnFrame() override {
            // The flag limits this to one Recorder; without it each frame would add another "late"
            // and blur the order being checked.
            if (!done) Object().AddComponent<Recorder>(*journal, "late");
            done = true;
        }
    };
    SceneObject& o = scene().CreateObject("Spawner");
    o.AddComponent<Spawner>().journal = &journal;
    EngineLoop::Frame(0.0f);
    // Created at once, but no OnFrame before its OnStart, which waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.enable"}));
    EngineLoop::Frame(0.0f);
    auto start = std::find(journal.begin(), journal.end(), "late.start");
    auto firstFrame = std::find(journal.begin(), journal.end(), "late.frame");
    ASSERT_NE(start, journal.end());
    EXPECT_LT(start, firstFrame);
}

TEST_F(SceneTest, FindsObjectsByNameTagAndPathAndComponentsByType) {
    SceneObject& root = scene().CreateObject("Path");
    SceneObject& node = scene().CreateObject("Node1", &root);
    node.tag = "Waypoint";
    node.AddComponent<Marker>();
    SceneObject& hidden = scene().CreateObject("Hidden");
    // Shares its tag with the node, so the single result from FindObjectsWithTag below shows that
    // inactive objects are left out of tag searches too.
    hidden.tag = "Waypoint";
    hidden.SetActive(false);

    EXPECT_EQ(scene().Find("Node1"), &node);
    EXPECT_EQ(scene().Find("Path/Node1"), &node);
    EXPECT_EQ(scene().Find("Path/Nope"), nullptr);
    EXPECT_EQ(root.Find("Node1"), &node);
    EXPECT_EQ(scene().FindWithTag("Waypoint"), &node);
    EXPECT_EQ(scene().Find("Hidden"), nullptr) << "inactive objects are not found by name";
    std::vector<SceneObject*> tagged;
    scene().FindObjectsWithTag("Waypoint", tagged);
    EXPECT_EQ(tagged.size(), 1u);
    // The search downwards from root reaches the Marker on its child. The search upwards begins at
    // the object itself, so node finds its own Marker, while root has none on it or above it and
    // gets null.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), node.GetComponent<Marker>());
    EXPECT_EQ(node.GetComponentInParent<Marker>(), node.GetComponent<Marker>());
    EXPECT_EQ(root.GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(scene().FindComponent<Marker>(), node.GetComponent<Marker>());
    EXPECT_EQ(node.Path(), "Path/Node1");
}

// A path container holds groups of nodes: the nodes are laid out depth first, each group after the
// node that holds it, and inactive ones too (the race activates them later).
TEST_F(SceneTest, CollectsDescendantsDepthFirstInSiblingOrder) {
    SceneObject& path = scene().CreateObject("Path");
    SceneObject& a = scene().CreateObject("A", &path);
    SceneObject& a1 = scene().CreateObject("A1", &a);
    SceneObject& b = scene().CreateObject("B", &path);
    b.SetActive(false);
    SceneObject& b1 = scene().CreateObject("B1", &b);

    // Starts with path already in the list to show that results are appended. CollectDescendants
    // does not add the object it is called on, which is why the leaf b1 below leaves an empty list
    // empty.
    std::vector<SceneObject*> found{&path};
    path.CollectDescendants(found);
    EXPECT_EQ(found, (std::vector<SceneObject*>{&path, &a, &a1, &b, &b1})) << "appends to what is there";
    found.clear();
    b1.CollectDescendants(found);
    EXPECT_TRUE(found.empty());
}

TEST_F(SceneTest, ChildFollowsParentTransform) {
    SceneObject& parent = scene().CreateObject("Parent");
    SceneObject& child = scene().CreateObject("Child", &parent);
    // Worked through: the child sits 2 along the parent's z, the 90 degree turn about y makes that
    // 2 along x, and the parent's own 10 brings the world position to x = 12, z = 0. Once
    // detached, the child has no parent to be relative to, so its local x must read 12 as well.
    child.GetTransform().localPosition = {0, 0, 2};
    parent.GetTransform().localPosition = {10, 0, 0};
    parent.GetTransform().localRotation = Quaternion::Euler(0, 90, 0);  // +z turns to +x
    Vector3 p = child.GetTransform().Position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    child.SetParent(nullptr);  // keeps its world pose
    EXPECT_NEAR(child.GetTransform().localPosition.x, 12.0f, 1e-4f);
}

TEST_F(SceneTest, LastSiblingMovesAfterItsSiblingsAtTheRootAndBelowAParent) {
    SceneObject& parent = scene().CreateObject("Parent");
    SceneObject& a = scene().CreateObject("A", &parent);
    SceneObject& b = scene().CreateObject("B", &parent);
    SceneObject& c = scene().CreateObject("C", &parent);
    a.SetParent(&parent);  // the same parent again: no reorder
    EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&a, &b, &c}));
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&b, &c, &a}));
    // Repeating the call on the object that is already last must leave the order unchanged.
    a.SetAsLastSibling();
    EXPECT_EQ(parent.Children(), (std::vector<SceneObject*>{&b, &c, &a}));

    // Created after parent, so it follows parent among the roots until parent is moved; without it
    // the move might have nothing to change.
    SceneObject& other = scene().CreateObject("Other");
    parent.SetAsLastSibling();
    const auto& roots = scene().Roots();
    // Compares positions: the last index is size - 1. Were parent missing, find would return end
    // and the distance would be size, so that case fails too.
    EXPECT_EQ(std::find(roots.begin(), roots.end(), &parent) - roots.begin(),
              static_cast<std::ptrdiff_t>(roots.size()) - 1);
    EXPECT_LT(std::find(roots.begin(), roots.end(), &other), std::find(roots.begin(), roots.end(), &parent));
}

TEST_F(SceneTest, SceneLoadIsDeferredAndSurvivorsMoveAcross) {
    int builtMenu = 0;
    SceneManager::Register("Boot", [&](Scene& s) {
        SceneObject& keeper = s.CreateObject("Keeper");
        keeper.AddComponent<Recorder>(journal, "keeper");
        SceneManager::DontDestroyOnLoad(keeper);
        s.CreateObject("BootOnly").AddComponent<Recorder>(journal, "bootonly");
    });
    // Captures builtMenu, a local, by reference, so Menu must not be built after this test body
    // has returned.
    SceneManager::Register("Menu", [&](Scene& s) {
        ++builtMenu;
        s.CreateObject("MenuRoot");
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");
    // Indices follow the order of registration from 0: Boot is 0 and Menu 1. LoadScene(0) at the
    // end relies on this to return to Boot.
    EXPECT_EQ(SceneManager::BuildIndex("Menu"), 1);
    // Only requests the load; the builder runs within the next frame, so the counter is still 0 on
    // the line below.
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(builtMenu, 0);
    // Drops the entries written while Boot was built, so the searches below see just what the
    // scene change wrote: bootonly is destroyed, keeper is not.
    journal.clear();
    EngineLoop::Frame(0.0f);
    EXPECT_EQ(builtMenu, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "bootonly.destroy"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "keeper.destroy"), journal.end());
    EXPECT_NE(SceneManager::Persistent().Find("Keeper"), nullptr);
    // Cleared again so that a keeper.frame found below must come from a frame run after the change
    // of scene, which proves that the survivor still gets its calls.
    journal.clear();
    EngineLoop::Frame(0.0f);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "keeper.frame"), journal.end());
    SceneManager::LoadScene(0);
    EngineLoop::Frame(0.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");
}

}  // namespace

namespace {

// A child that announces, and a parent that listens to it while enabled: the usual shape of a screen and
// its buttons.
struct Announcer : Component {
    Event<> OnPressed;
};

struct Listener : Component {
    Listener(std::vector<std::string>& journal, Announcer& child) : journal(journal), child(child) {}
    std::vector<std::string>& journal;
    Announcer& child;
    void Pressed() {}
    // Subscribes on enable and leaves on disable, so the event holds a pointer to this listener
    // only while it is enabled. The two calls must stay paired and name the same method.
    void OnEnable() override { child.OnPressed.Add<&Listener::Pressed>(this); }
    void OnDisable() override {
        // Reaching into the child here is only safe while the child is still alive.
        journal.push_back("parent.disable");
        child.OnPressed.Remove<&Listener::Pressed>(this);
    }
};

struct ChildRecorder : Announcer {
    explicit ChildRecorder(std::vector<std::string>& journal) : journal(journal) {}
    std::vector<std::string>& journal;
    void OnDisable() override { journal.push_back("child.disable"); }
    void OnDestroy() override { journal.push_back("child.destroy"); }
};

TEST_F(SceneTest, DestroyingATreeDisablesAllOfItBeforeFreeingAny) {
    // Runs the same tree through both ways of ending it, unloading a whole scene and destroying
    // one object, as both must keep the same order.
    for (bool unload : {false, true}) {
        std::vector<std::string> order;
        {
            // Declared inside the block, after order, so the scene is gone before the vector its
            // components write to. In the pass that destroys an object this scene stays empty.
            Scene own("Own");
            Scene& s = unload ? own : scene();
            SceneObject& parent = s.CreateObject("Screen");
            SceneObject& child = s.CreateObject("Button", &parent);
            auto& announcer = child.AddComponent<ChildRecorder>(order);
            parent.AddComponent<Listener>(order, announcer);
            if (unload) {
                own.Unload();
            } else {
                s.Destroy(parent);
                s.FlushDestroyed();
            }
        }
        // The Listener writes nothing on destroy, so three entries are the full list. Both
        // disables come first, parent before child.
        EXPECT_EQ(order, (std::vector<std::string>{"parent.disable", "child.disable", "child.destroy"}))
            << (unload ? "unloading the scene" : "destroying the object");
    }
}

// A screen that subscribes to its button's event when created and leaves it when destroyed: the button
// sits below it, so its OnDestroy runs first, and the screen's OnDestroy must still find it in memory.
struct ButtonLike : Announcer {
    // Counts the objects constructed and not yet destructed, which tells an object that has merely
    // had its OnDestroy from one whose memory is gone.
    static inline int alive = 0;
    ButtonLike() { ++alive; }
    ~ButtonLike() override { --alive; }
};

struct ScreenLike : Component {
    explicit ScreenLike(ButtonLike& button) : button(button) {}
    ButtonLike& button;
    // -1 stands for an OnDestroy that has not run, a value the count of living buttons cannot take
    // by itself. Being static, it keeps its value between passes and is set back at the start of
    // each.
    static inline int buttonsAliveAtDestroy = -1;
    void Pressed() {}
    void OnCreate() override { button.OnPressed.Add<&ScreenLike::Pressed>(this); }
    void OnDestroy() override {
        buttonsAliveAtDestroy = ButtonLike::alive;
        button.OnPressed.Remove<&ScreenLike::Pressed>(this);
    }
};

TEST_F(SceneTest, EveryOnDestroyOfATreeRunsBeforeAnyOfItIsFreed) {
    for (bool unload : {false, true}) {
        ScreenLike::buttonsAliveAtDestroy = -1;
        {
            Scene own("Own");
            Scene& s = unload ? own : scene();
            SceneObject& screen = s.CreateObject("Season");
            SceneObject& popUp = s.CreateObject("PopUp", &screen);
            auto& button = s.CreateObject("PlayButton", &popUp).AddComponent<ButtonLike>();
            // The components of one object end back to front: the one added after the screen ends first.
            screen.AddComponent<ScreenLike>(button);
            screen.AddComponent<ButtonLike>();
            if (unload) {
                own.Unload();
            } else {
                s.Destroy(screen);
                s.FlushDestroyed();
            }
        }
        // Two buttons exist, one on PlayButton and one on the screen object itself. Both end
        // before ScreenLike does, yet both must still be constructed when its OnDestroy reads the
        // count. After the block the count has to be back at 0.
        EXPECT_EQ(ScreenLike::buttonsAliveAtDestroy, 2) << (unload ? "unloading the scene" : "destroying the object");
        EXPECT_EQ(ButtonLike::alive, 0);
    }
}

TEST_F(SceneTest, AParentAndItsChildDestroyedInOneFrameAreEachDestroyedOnce) {
    SceneObject& parent = scene().CreateObject("Parent");
    SceneObject& child = scene().CreateObject("Child", &parent);
    parent.AddComponent<Recorder>(journal, "p");
    child.AddComponent<Recorder>(journal, "c");
    journal.clear();
    // The child is queued twice, once as part of its parent's tree and once by itself, but must
    // get each hook once. Disabling goes from parent to child, destroying from child to parent.
    scene().Destroy(parent);
    scene().Destroy(child);
    scene().FlushDestroyed();
    EXPECT_EQ(journal, (std::vector<std::string>{"p.disable", "c.disable", "c.destroy", "p.destroy"}));
}

}  // namespace

namespace {
struct FrameOnly : Component {
    std::vector<std::string>* journal = nullptr;
    void OnFrame() override { journal->push_back("f.frame"); }
};
}  // namespace

// The phases leave out the components that turn out not to have a hook; the ones that have it keep
// their creation order, frame after frame, whether they came before, between or after those left out,
// started late, or were disabled through the first frames.
TEST_F(SceneTest, PhasesKeepCreationOrderWhileComponentsWithoutTheHookDropOut) {
    SceneObject& o = scene().CreateObject("Car");
    o.AddComponent<Recorder>(journal, "a");
    o.AddComponent<Marker>();
    o.AddComponent<FrameOnly>().journal = &journal;
    auto& late = o.AddComponent<Recorder>(journal, "c");
    // Disabled before any frame, so c has been created and enabled but not started. Its OnStart is
    // therefore still due in the third frame, next to that of the newly added d.
    late.SetEnabled(false);
    o.AddComponent<Marker>();
    EngineLoop::Frame(0.02f);
    EngineLoop::Frame(0.02f);
    journal.clear();
    late.SetEnabled(true);
    o.AddComponent<Recorder>(journal, "d");
    EngineLoop::Frame(0.02f);
    // The enable and create entries come from the calls just above, before the frame begins.
    // Within the frame each phase finishes for all components before the next one starts: starts,
    // steps, frames, late frames. FrameOnly shows up in the frame phase alone, between a and c,
    // where it was created.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.enable", "d.create", "d.enable", "c.start", "d.start",
                                                 "a.step", "c.step", "d.step", "a.frame", "f.frame",
                                                 "c.frame", "d.frame", "a.late", "c.late", "d.late"}));
    journal.clear();
    // A further frame gives the same list without the starts, so the late arrivals have settled at
    // their places.
    EngineLoop::Frame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.step", "c.step", "d.step", "a.frame", "f.frame",
                                                 "c.frame", "d.frame", "a.late", "c.late", "d.late"}));
}

namespace {
// Records its frames and, on the frame it is told to, switches other components.
struct Switcher : Component {
    std::vector<std::string>* journal = nullptr;
    // Switches to apply in order during the next OnFrame, which then empties the list so that they
    // take effect once.
    std::vector<std::pair<Component*, bool>> onFrame;
    void OnFrame() override {
        journal->push_back("s.frame");
        for (auto [c, enabled] : onFrame) c->SetEnabled(enabled);
        onFrame.clear();
    }
};

// Keeps only the frame entries, in order, so that the enable, disable, start and late entries
// caused by the switching do not have to be listed.
std::vector<std::string> Frames(const std::vector<std::string>& journal) {
    std::vector<std::string> frames;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(frames),
                 [](const std::string& e) { return e.ends_with(".frame"); });
    return frames;
}
}  // namespace

// Components that stop running leave the phases; when they run again they are back at their place in
// creation order: after frames away, their object deactivated and activated, or switched in the middle
// of a phase by a component after them (their turn has passed: next frame) or before them (this frame).
TEST_F(SceneTest, ComponentsRunningAgainTakeBackTheirPlaceInCreationOrder) {
    SceneObject& o = scene().CreateObject("Car");
    SceneObject& child = scene().CreateObject("Wheel", &o);
    auto& a = o.AddComponent<Recorder>(journal, "a");
    auto& s = o.AddComponent<Switcher>();
    s.journal = &journal;
    // Lives on another object but is created between s and c, so the expected order a, s, b, c
    // follows the creation of components and not their grouping by object.
    child.AddComponent<Recorder>(journal, "b");
    auto& c = o.AddComponent<Recorder>(journal, "c");
    EngineLoop::Frame(0.0f);
    const std::vector<std::string> all{"a.frame", "s.frame", "b.frame", "c.frame"};

    a.SetEnabled(false);
    c.SetEnabled(false);
    EngineLoop::Frame(0.0f);
    EngineLoop::Frame(0.0f);
    child.SetActive(false);
    EngineLoop::Frame(0.0f);
    journal.clear();
    // Brought back in the order c, b, a, the reverse of their creation, so a phase that simply
    // appended whatever returns would give the wrong list.
    c.SetEnabled(true);
    child.SetActive(true);
    a.SetEnabled(true);
    EngineLoop::Frame(0.0f);
    EXPECT_EQ(Frames(journal), all) << "back after frames away";

    // The switcher s is second in the order a, s, b, c. Enabling a from there comes too late for
    // this frame, leaving s, b, c; enabling c is in time, so all four run. Turning c off and on
    // again within the same call must not cost it its turn. A null disabledBefore means that
    // nothing is switched off beforehand.
    struct {
        const char* what;
        Component* disabledBefore;
        std::vector<std::pair<Component*, bool>> switches;
        std::vector<std::string> thisFrame;
    } cases[] = {
        {"one before the switcher enabled mid-phase", &a, {{&a, true}}, {"s.frame", "b.frame", "c.frame"}},
        {"one after it enabled mid-phase", &c, {{&c, true}}, all},
        {"one after it disabled and enabled again mid-phase", nullptr, {{&c, false}, {&c, true}}, all},
    };
    for (const auto& k : cases) {
        if (k.disabledBefore != nullptr) k.disabledBefore->SetEnabled(false);
        // A whole frame with the component disabled lets it leave the phase before the switcher
        // brings it back; the journal is cleared afterwards so that this frame does not count.
        EngineLoop::Frame(0.0f);
        journal.clear();
        s.onFrame = k.switches;
        EngineLoop::Frame(0.0f);
        EXPECT_EQ(Frames(journal), k.thisFrame) << k.what;
        journal.clear();
        // By the next frame all four run again in creation order, which also gives the following
        // case the same starting state.
        EngineLoop::Frame(0.0f);
        EXPECT_EQ(Frames(journal), all) << k.what << ", the frame after";
    }
}

// A search of the scene may be kept while its version holds: the version moves on with every change a
// search would see, and stays put through frames that change nothing.
TEST_F(SceneTest, ComponentSetVersionMovesWithEveryChangeASearchWouldSee) {
    SceneObject& o = scene().CreateObject("Car");
    Marker& marker = o.AddComponent<Marker>();
    // Gets the new component's first frame out of the way, so that the quiet frame in the first
    // case has nothing left to start.
    EngineLoop::Frame(0.02f);
    // The cases run in order and build on each other: enabling needs the disabling before it,
    // activating the deactivating. Destroying marker has to stay last, because the reference is
    // dead afterwards; it also needs a frame, since Destroy only queues.
    const struct {
        const char* change;
        std::function<void()> make;
        bool moves;
    } cases[] = {
        {"a quiet frame", [] { EngineLoop::Frame(0.02f); }, false},
        {"a component added", [&] { o.AddComponent<Marker>(); }, true},
        {"a component disabled", [&] { marker.SetEnabled(false); }, true},
        {"a component enabled", [&] { marker.SetEnabled(true); }, true},
        {"its object deactivated", [&] { o.SetActive(false); }, true},
        {"its object activated", [&] { o.SetActive(true); }, true},
        {"a component destroyed", [&] { scene().Destroy(marker), EngineLoop::Frame(0.0f); }, true},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = scene().ComponentSetVersion();
        c.make();
        // Only asks whether the version differs, not by how much, so one change may advance it by
        // more than one.
        EXPECT_EQ(scene().ComponentSetVersion() != before, c.moves) << c.change;
    }
}

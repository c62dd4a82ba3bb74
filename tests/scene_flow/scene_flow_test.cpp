// Moving between scenes: the timed loader and the boot-scene guard.

#include "engine/scene_object.h"
#include "game/localisation/sentences_reader.h"
#include "game/scene_flow/check_scene_order.h"
#include "game/scene_flow/load_next.h"
#include "ui/ui_fixture.h"

namespace {

namespace SceneManager = engine::SceneManager;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ScreenFlowTest : public UiTest {};

// Looks on both sides of the half second: 0.4 s is too early, and 0.4 + 0.2 = 0.6 s is past it.
TEST_F(ScreenFlowTest, LoadNextLoadsItsSceneAfterItsTime) {
    Open("Splash", [](engine::Scene& scene) {
        auto& next = scene.CreateObject("Next").AddComponent<game::LoadNext>();
        next.sceneName = "Menu";
        next.time = 0.5f;
    });
    RunFor(0.4);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    RunFor(0.2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

// Two seconds without a change show that the time alone does not start the load. The pointer is
// set while the scene is built and is not used once the menu has replaced that scene.
TEST_F(ScreenFlowTest, LoadNextWithoutAutoWaitsForItsControl) {
    game::LoadNext* next = nullptr;
    Open("Splash", [&next](engine::Scene& scene) {
        next = &scene.CreateObject("Next").AddComponent<game::LoadNext>();
        next->autoLoad = false;
        next->sceneName = "Menu";
    });
    RunFor(2.0);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    next->Load();
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
}

// A menu with the guard; the boot scene makes the translation reader (no table needed for the guard).
void RegisterGuardedScenes(int* bootLoads) {
    // The scene function keeps the pointer, so the caller's counter has to outlive each load of
    // Boot.
    SceneManager::Register("Boot", [bootLoads](engine::Scene& scene) {
        ++*bootLoads;
        scene.CreateObject("Reader").AddComponent<game::SentencesReader>();
        scene.CreateObject("Guard").AddComponent<game::CheckSceneOrder>();
    });
    SceneManager::Register("MainMenu", [](engine::Scene& scene) {
        scene.CreateObject("Guard").AddComponent<game::CheckSceneOrder>();
    });
}

// Boot carries the guard too, so a guard that always sent the game to Boot would load it again and
// again.
TEST_F(ScreenFlowTest, AMenuOpenedOnItsOwnBootsFirstAndTheBootSceneDoesNotLoop) {
    int bootLoads = 0;
    RegisterGuardedScenes(&bootLoads);
    ASSERT_TRUE(SceneManager::LoadSceneNow("MainMenu"));
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");
    // Five more frames give a loop time to show: a second load would raise the counter to 2.
    Frames(5);
    EXPECT_EQ(bootLoads, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");

    // With the services running, the menu stays.
    SceneManager::LoadScene("MainMenu");
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(bootLoads, 1);
}

}  // namespace

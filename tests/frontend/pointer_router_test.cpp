/*
 * Checks which button gets a pointer press when the active scene and the persistent scene both
 * have one. The router reads the pointer from engine::Input on each Update and offers a press to
 * the persistent scene before the active one. A frame here is pointer state, then Update, then
 * EndFrame. Clicks are counted by listeners, so each test compares the two counts.
 */
#include "frontend/pointer_router.h"

#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "frontend/input_feeder.h"

namespace {

using engine::Vector2;

class PointerRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset();
        // The scene's builder does nothing, so each test starts from an empty active scene and
        // adds its own button.
        engine::SceneManager::Register("Screen", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Screen"));
    }
    void TearDown() override { engine::EngineLoop::Reset(); }

    // A full-screen canvas with one button at `center` (canvas units = pixels at 1280x720).
    static engine::Button& ButtonIn(engine::Scene& scene, Vector2 center, int clicks[1]) {
        engine::Scene::Batch batch(scene);
        engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRect>();
        engine::SceneObject& b = scene.CreateObject("Button", &canvas);
        // The button is placed by its middle and is 200 by 100, so it reaches 100 to each side of
        // the center and 50 above and below.
        b.AddComponent<engine::UiRect>().Place({0, 0}, {0.5f, 0.5f}, center, {200, 100});
        auto& button = b.AddComponent<engine::Button>();
        // Keeps a pointer to the caller's counter, which must therefore outlive any click on the
        // button.
        button.OnClick.Add(&button, [clicks] { ++clicks[0]; });
        return button;
    }

    // Presses and releases at one point over two updates, with a frame end between them so that
    // each edge is seen in its own frame.
    void Click(Vector2 at) {
        engine::Input::SetPointerPosition(at);
        engine::Input::SetPointerHeld(true);
        router.Update();
        engine::Input::EndFrame();
        engine::Input::SetPointerHeld(false);
        router.Update();
        engine::Input::EndFrame();
    }

    frontend::PointerRouter router;
};

TEST_F(PointerRouterTest, AnOverlayThatOutlivesScenesTakesThePressBeforeTheScreenBelow) {
    int screenClicks[1] = {0}, overlayClicks[1] = {0};
    ButtonIn(engine::SceneManager::Active(), {640, 360}, screenClicks);
    ButtonIn(engine::SceneManager::Persistent(), {640, 360}, overlayClicks);
    Click({640, 360});
    EXPECT_EQ(overlayClicks[0], 1);
    EXPECT_EQ(screenClicks[0], 0);
}

TEST_F(PointerRouterTest, APressBesideTheOverlayReachesTheScreenAndADragOffCancelsTheClick) {
    int screenClicks[1] = {0}, overlayClicks[1] = {0};
    ButtonIn(engine::SceneManager::Active(), {300, 300}, screenClicks);
    // The buttons span x from 200 to 400 and from 800 to 1000, so no point lies on both.
    ButtonIn(engine::SceneManager::Persistent(), {900, 300}, overlayClicks);
    Click({300, 300});
    EXPECT_EQ(screenClicks[0], 1);
    EXPECT_EQ(overlayClicks[0], 0);

    // Pressed on the screen's button, released over the overlay's: neither clicks.
    engine::Input::SetPointerPosition({300, 300});
    engine::Input::SetPointerHeld(true);
    router.Update();
    engine::Input::EndFrame();
    // The pointer moves while still held and gets an update of its own before the release, as a
    // real drag would.
    engine::Input::SetPointerPosition({900, 300});
    router.Update();
    engine::Input::EndFrame();
    engine::Input::SetPointerHeld(false);
    router.Update();
    // The count of 1 is the earlier plain click; the drag adds nothing to it.
    EXPECT_EQ(screenClicks[0], 1);
    EXPECT_EQ(overlayClicks[0], 0);
}

}  // namespace

namespace {

// A mouse click whose press and release both come between two frames still clicks, through the
// window's feeder, on the screen and on an overlay alike.
TEST_F(PointerRouterTest, AClickWithinOneFrameLands) {
    int screenClicks[1] = {0}, overlayClicks[1] = {0};
    ButtonIn(engine::SceneManager::Active(), {300, 300}, screenClicks);
    ButtonIn(engine::SceneManager::Persistent(), {900, 300}, overlayClicks);
    // Stands between the events and engine::Input, as the mouse does not pass through Click here.
    // Its Commit is not called, since the pointer does not wait for it.
    frontend::InputFeeder feeder;
    for (Vector2 at : {Vector2{300, 300}, Vector2{900, 300}}) {
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        // Both events are handled before the router's next Update, so the release must not wipe
        // out the press.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event.type = type;
            feeder.Handle(event, {1280, 720}, {1280, 720});
        }
        // Two updates let the press and the release be seen one after the other, and finish this
        // click before the next position is tried.
        for (int frame = 0; frame < 2; ++frame) {
            router.Update();
            engine::Input::EndFrame();
        }
    }
    EXPECT_EQ(screenClicks[0], 1);
    EXPECT_EQ(overlayClicks[0], 1);
}

}  // namespace

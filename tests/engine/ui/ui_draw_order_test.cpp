/*
 * Checks the order in which canvases are drawn, from bottom to top. Canvases lists the outermost
 * enabled canvases of one scene by sortOrder, and ScreenCanvases merges the active scene's list
 * with the persistent scene's. Both write to a vector passed in by the caller, which the tests
 * reuse between calls.
 */
#include "engine/ui/ui_draw_order.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/ui/canvas.h"

namespace {

TEST(UiDrawOrderTest, OutermostCanvasesBottomFirst) {
    engine::Scene scene("Menu");
    auto add = [&scene](const char* name, int sortOrder, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = scene.CreateObject(name, parent);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return &canvas;
    };
    engine::Canvas* shop = add("Shop", 5);
    engine::Canvas* menu = add("Menu", 0);
    add("Badge", 100, &menu->Object());  // nested: drawn with the menu, not on its own
    engine::Canvas* toast = add("Toast", 5);
    engine::SceneObject& holder = scene.CreateObject("Holder");
    engine::Canvas* hud = add("Hud", 1, &holder);  // outermost even though it is not a root
    engine::Canvas* hidden = add("Hidden", 9);
    hidden->SetEnabled(false);

    std::vector<engine::Canvas*> order;
    engine::UiDrawOrder::Canvases(scene, order);
    // Orders 0, 1, 5, 5: Shop and Toast tie and stay in the order they were created. Badge and
    // Hidden are left out despite their higher numbers.
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{menu, hud, shop, toast}));

    shop->Object().SetActive(false);
    // The vector still holds four entries here, so the call must replace its contents, not add to
    // them.
    engine::UiDrawOrder::Canvases(scene, order);
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{menu, hud, toast}));
}

TEST(UiDrawOrderTest, ScreenMergesBothScenesByOrderWithThePersistentOnTopOfTies) {
    engine::Scene active("Race"), persistent("Persistent");
    auto add = [](engine::Scene& scene, const char* name, int sortOrder) {
        auto& canvas = scene.CreateObject(name).AddComponent<engine::Canvas>();
        canvas.sortOrder = sortOrder;
        return &canvas;
    };
    engine::Canvas* race = add(active, "Race", 0);
    engine::Canvas* results = add(active, "Results", 50);
    engine::Canvas* toast = add(persistent, "Toast", 50);
    engine::Canvas* fade = add(persistent, "Fade", -1);

    std::vector<engine::Canvas*> order, scratch;
    engine::UiDrawOrder::ScreenCanvases(&active, persistent, order, scratch);
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{fade, race, results, toast}));
    // A null active scene is allowed and leaves just the persistent canvases, still sorted.
    engine::UiDrawOrder::ScreenCanvases(nullptr, persistent, order, scratch);
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{fade, toast}));
}

}  // namespace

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
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{menu, hud, shop, toast}));

    shop->Object().SetActive(false);
    engine::UiDrawOrder::Canvases(scene, order);
    EXPECT_EQ(order, (std::vector<engine::Canvas*>{menu, hud, toast}));
}

}  // namespace

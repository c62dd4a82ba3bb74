// The drawer paints widgets in the order the hit test reads them, so what takes a click is what is seen
// on top. Checked on ImGui's draw list alone: no window or GL needed for plain panels.

#include "frontend/ui_drawer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/engine_loop.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace {

class UiDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineLoop::Reset();
        engine::Input::SetScreenSize(1280, 720);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.IniFilename = nullptr;  // no settings file left behind
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
    }
    void TearDown() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
        engine::EngineLoop::Reset();
    }

    static engine::Image& Panel(engine::SceneObject& parent, const char* name, engine::Color color) {
        engine::SceneObject& object = engine::SceneManager::Active().CreateObject(name, &parent);
        object.AddComponent<engine::UiRect>().Stretch(0, 0, 0, 0);
        auto& image = object.AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    // Index of the first vertex painted in `color`, or -1.
    static int FirstVertexIn(const ImDrawList& list, engine::Color color) {
        const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
        for (int i = 0; i < list.VtxBuffer.Size; ++i)
            if (list.VtxBuffer[i].col == wanted) return i;
        return -1;
    }
};

TEST_F(UiDrawerTest, AWidgetMovedAfterItsSiblingsIsPaintedOverThem) {
    constexpr engine::Color POP_UP{1, 0, 0, 1};
    constexpr engine::Color BUTTON{0, 1, 0, 1};
    engine::SceneObject& canvas = engine::SceneManager::Active().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>();
    // Built before the button, as a screen builder makes its pop-ups, then moved on top.
    engine::Image& popUp = Panel(canvas, "PopUp", POP_UP);
    Panel(canvas, "Button", BUTTON);
    popUp.Object().SetAsLastSibling();

    frontend::UiDrawer drawer;
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    drawer.Draw(list, 1280, 720);
    const int button = FirstVertexIn(list, BUTTON);
    const int over = FirstVertexIn(list, POP_UP);
    ASSERT_GE(button, 0);
    ASSERT_GE(over, 0);
    EXPECT_GT(over, button);
}

}  // namespace

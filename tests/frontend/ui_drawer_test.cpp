// The drawer paints widgets in the order the hit test reads them, so what takes a click is what is seen
// on top. Checked on ImGui's draw list alone: no window or GL needed for plain panels.

#include "frontend/ui_drawer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/engine_loop.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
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
        drawer.LoadFonts();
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

    // The box round every vertex painted in `color` (empty when none is).
    static engine::Rect BoundsOf(const ImDrawList& list, engine::Color color) {
        const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
        float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
        for (const ImDrawVert& vertex : list.VtxBuffer) {
            if (vertex.col != wanted) continue;
            x0 = std::min(x0, vertex.pos.x);
            y0 = std::min(y0, vertex.pos.y);
            x1 = std::max(x1, vertex.pos.x);
            y1 = std::max(y1, vertex.pos.y);
        }
        return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }

    frontend::UiDrawer drawer;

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

    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    drawer.Draw(list, 1280, 720);
    const int button = FirstVertexIn(list, BUTTON);
    const int over = FirstVertexIn(list, POP_UP);
    ASSERT_GE(button, 0);
    ASSERT_GE(over, 0);
    EXPECT_GT(over, button);
}

// A Spanish caption on a narrow button: the word is made smaller to fit, not broken over two lines.
TEST_F(UiDrawerTest, AWordTooWideForItsRectShrinksOntoOneLineInsideIt) {
    constexpr engine::Color INK{0.2f, 0.4f, 0.9f, 1.0f};  // dark enough to be drawn without a shadow
    constexpr engine::Rect BOX{100, 100, 110, 60};
    engine::SceneObject& canvas = engine::SceneManager::Active().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>();
    engine::SceneObject& label = engine::SceneManager::Active().CreateObject("Caption", &canvas);
    auto& rect = label.AddComponent<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {BOX.x, BOX.y};
    rect.sizeDelta = {BOX.width, BOX.height};
    auto& text = label.AddComponent<engine::Text>();
    text.text = "ENTENDIDO";
    text.fontSize = 24;
    text.bold = true;
    text.color = INK;

    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    drawer.Draw(list, 1280, 720);
    const engine::Rect ink = BoundsOf(list, INK);
    ASSERT_GT(ink.width, 0.0f);
    EXPECT_LT(ink.height, 1.2f * static_cast<float>(text.fontSize)) << "one line";
    EXPECT_GE(ink.x, BOX.x - 0.5f);
    EXPECT_LE(ink.XMax(), BOX.XMax() + 0.5f);
}

}  // namespace

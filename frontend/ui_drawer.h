#pragma once
// Draws the UI widget model (canvases of the active and persistent scenes) with ImGui draw lists, as
// game screens: rounded panels, pressed and hovered buttons, switches, sliders, icons and bold text
// with a soft shadow, all scaled with the window through each canvas's scale factor.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"

struct ImDrawList;
struct ImFont;

namespace engine {
class Canvas;
class Image;
class Polyline;
class Scene;
class SceneObject;
class Selectable;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace frontend {

class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // Adds the game's fonts to ImGui's atlas; call before the atlas is built. Falls back to ImGui's own
    // font (with a log line) when DejaVu Sans is not installed.
    void LoadFonts();
    void Draw(ImDrawList& list, int width, int height);
    // The widget the keyboard or gamepad focus is on, drawn with a ring; nullptr draws none.
    void SetFocus(const engine::Selectable* focused) { focused_ = focused; }

    static constexpr int FONT_SIZES = 3;
    // The bold font loaded at size `index` (0 smallest), for other screens drawn in the same style.
    ImFont* BoldFont(int index) const { return bold_[index]; }

private:
    struct Frame {
        ImDrawList* list = nullptr;
        float scale = 1.0f;
        engine::Vector2 screen;
        const engine::Selectable* hovered = nullptr;
    };

    void CollectCanvases();
    void DrawTree(Frame& frame, const engine::SceneObject& object, bool isRoot);
    void DrawImage(Frame& frame, const engine::Image& image, const engine::Rect& rect,
                   const engine::Selectable* owner);
    void DrawButtonFace(Frame& frame, const engine::Selectable& widget, const engine::Rect& rect);
    void DrawToggle(Frame& frame, const engine::Toggle& toggle, const engine::Rect& rect);
    void DrawPolyline(Frame& frame, const engine::Polyline& line, const engine::Rect& rect);
    void DrawSlider(Frame& frame, const engine::Slider& slider, const engine::Rect& rect);
    void DrawText(Frame& frame, const engine::Text& text, const engine::Rect& rect);
    void DrawFocus(Frame& frame, const engine::Rect& rect);
    unsigned Texture(const std::string& sprite);

    ImFont* bold_[FONT_SIZES] = {};
    ImFont* regular_[FONT_SIZES] = {};
    float sizes_[FONT_SIZES] = {24.0f, 44.0f, 80.0f};
    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::Canvas*> persistentCanvases_;
    std::unordered_map<std::string, unsigned> textures_;  // 0: no picture file, draw an icon or a panel
    // The face of a button that has no image of its own (not a scene component, only its look).
    engine::Image buttonFace_;
    const engine::Selectable* focused_ = nullptr;
};

}  // namespace frontend

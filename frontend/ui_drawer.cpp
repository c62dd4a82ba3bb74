/*
 * Paints the scenes' UI canvases into an ImGui draw list as plain shapes, pictures and text,
 * without ImGui's own widgets. For each frame the canvases are gathered, the widget under the
 * pointer is found once, and each canvas is walked depth first, so children land on top of their
 * parents. The components on an object decide what is painted for it, and a shared Frame carries
 * the list, screen size, current scale and hovered widget through the walk. Pictures are loaded on
 * first use and kept by sprite name until the drawer is destroyed. Text is laid out twice when it
 * does not fit: once to measure, then again at the reduced size.
 */
#include "frontend/ui_drawer.h"

#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/file_io.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_order.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "frontend/gl.h"
#include "frontend/ui_icons.h"
#include "frontend/ui_layout.h"
#include "frontend/ui_palette.h"

namespace frontend {

using engine::Color;
using engine::Rect;
using engine::Vector2;

namespace {

// The trailing slash matters: file names are appended to this directly.
constexpr const char* FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";
using engine::Mathf::PI;
// Text that does not fit its rect shrinks, but never below this share of its size (stays readable).
constexpr float MIN_TEXT_SHRINK = 0.55f;
// Also the size of the line array on DrawText's stack. LayOut stops at this count, so text beyond
// it is not drawn.
constexpr int MAX_TEXT_LINES = 32;
// Longer lines are thinned out to this many points: far more than a picture a few hundred pixels wide shows.
constexpr std::size_t MAX_POLYLINE_POINTS = 512;

// Latin-1 and Latin Extended-A cover Spanish (and most western languages); a few punctuation marks,
// the euro sign, arrows and stars come along for labels.
const ImWchar GLYPH_RANGES[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0x20AC,
                                0x20AC, 0x2190, 0x2193, 0x2605, 0x2606, 0};

// Clamps each channel before packing. The extra alpha multiplies the colour's own, which lets a
// shadow fade together with the text it belongs to.
ImU32 ToU32(Color c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f),
                                                 std::clamp(c.a * alpha, 0.0f, 1.0f)));
}


// Reduces a colour to its brightness, then darkens and fades it for disabled widgets: opaque white
// becomes a 0.8 grey at alpha 0.6.
Color Grey(Color c) {
    float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    return {l * 0.8f, l * 0.8f, l * 0.8f, c.a * 0.6f};
}

// The weights add up to 1, so a colour with channels in 0..1 gives a brightness in 0..1. The
// thresholds for text shadows and panel rims rely on that scale.
float Luma(Color c) { return c.r * 0.3f + c.g * 0.59f + c.b * 0.11f; }

ImVec2 V(float x, float y) { return ImVec2(x, y); }

// The colour a pressable widget's face takes in its state.
Color StateColor(Color c, const engine::Selectable* owner, const engine::Selectable* hovered) {
    // The order of these tests sets the priority: no owner means a plain picture, disabled beats
    // pressed, and pressed beats hovered. A pressed widget is often under the pointer too, so
    // testing hover first would hide the press.
    if (owner == nullptr) return c;
    if (!owner->IsInteractable()) return Grey(c);
    if (owner->pressed) return c.Shaded(0.78f);
    // The added 0.04 makes black react as well, which a factor alone would not: 0 becomes 0.04 and
    // 0.5 becomes 0.59. Alpha is left as it is.
    if (owner == hovered)
        return {std::min(c.r * 1.1f + 0.04f, 1.0f), std::min(c.g * 1.1f + 0.04f, 1.0f),
                std::min(c.b * 1.1f + 0.04f, 1.0f), c.a};
    return c;
}

// Fills a wedge that starts at twelve o'clock and grows clockwise, since y points down on screen.
// A fraction of 0.6 is 216 degrees, drawn as slices of 90, 90 and 36.
void Pie(ImDrawList& list, ImVec2 center, float radius, float fraction, ImU32 color) {
    // PathFillConvex needs convex pieces: cut the pie into slices of at most a quarter turn.
    float start = -PI * 0.5f;
    float end = start + fraction * 2.0f * PI;
    // The small margin keeps float rounding from adding a sliver slice when the end falls on a
    // quarter turn.
    for (float a = start; a < end - 1e-4f; a += PI * 0.5f) {
        float b = std::min(a + PI * 0.5f, end);
        list.PathLineTo(center);
        list.PathArcTo(center, radius, a, b, 10);
        // Filling also clears the path, so each slice has to begin again at the centre.
        list.PathFillConvex(color);
    }
}

// One laid-out line. The pointers refer into the caller's string and own nothing, so the string
// must outlive the line; the width holds only for the size it was measured at.
struct Line {
    const char* begin;
    const char* end;
    float width;
};

// Breaks text into lines (at newlines and by word wrap); answers the block's size.
int LayOut(const ImFont& font, float size, const char* text, const char* textEnd, float wrapWidth,
           Line* lines, Vector2& block) {
    int count = 0;
    block = {0.0f, 0.0f};
    const char* s = text;
    // The word wrap call takes a scale relative to the font's loaded size, while CalcTextSizeA
    // takes the size in pixels.
    float scale = size / font.FontSize;
    while (s < textEnd && count < MAX_TEXT_LINES) {
        const char* newline = s;
        while (newline < textEnd && *newline != '\n') ++newline;
        // Wrapping looks no further than the next newline, so each paragraph wraps by itself. The
        // lower bound of 1 keeps a zero-width rect from passing a zero wrap width.
        const char* lineEnd = font.CalcWordWrapPositionA(scale, s, newline, std::max(wrapWidth, 1.0f));
        // Guarantees progress when the wrap returns the start. On an empty line s already equals
        // newline, so lineEnd stays there and a blank line of zero width is recorded.
        if (lineEnd == s) lineEnd = s + 1 < newline ? s + 1 : newline;  // a word wider than the rect
        if (lineEnd > newline) lineEnd = newline;
        // Trailing spaces and carriage returns are left out of the width, otherwise they would
        // push centred and right-aligned lines off their place.
        const char* trimmed = lineEnd;
        while (trimmed > s && (trimmed[-1] == ' ' || trimmed[-1] == '\r')) --trimmed;
        float width = font.CalcTextSizeA(size, FLT_MAX, 0.0f, s, trimmed).x;
        lines[count++] = {s, trimmed, width};
        block.x = std::max(block.x, width);
        // Spaces at the break are swallowed so the next line starts at a word.
        s = lineEnd;
        while (s < newline && *s == ' ') ++s;
        // The newline is stepped over only once its paragraph is used up. "A\n\nB" therefore gives
        // three lines with an empty one in the middle, while a single newline at the very end adds
        // no line.
        if (s == newline && newline < textEnd) ++s;
        if (s == newline && newline == textEnd) break;
    }
    // DrawText advances its lines by the same 1.08 factor, so the two must change together. Three
    // lines at size 20 make a block 64.8 high.
    block.y = static_cast<float>(count) * size * 1.08f;
    return count;
}

// The width of the text's widest word at `size`: a word is never cut in two while shrinking can keep it
// whole ("ENTENDIDO" on a narrow button reads as one word, not "ENTENDI" over "DO").
float WidestWord(const ImFont& font, float size, const char* text, const char* textEnd) {
    float widest = 0.0f;
    const char* word = text;
    // Runs one step past the last character so that the final word is measured too; the end test
    // comes first, so the character at textEnd is not examined here.
    for (const char* s = text; s <= textEnd; ++s) {
        if (s < textEnd && *s != ' ' && *s != '\n') continue;
        // Neighbouring separators leave an empty span, which is skipped. Text without words gives
        // 0.
        if (s > word) widest = std::max(widest, font.CalcTextSizeA(size, FLT_MAX, 0.0f, word, s).x);
        word = s + 1;
    }
    return widest;
}

}  // namespace

// This one image serves the buttons that have no active picture of their own, so they take the
// same drawing path as the others.
UiDrawer::UiDrawer() { buttonFace_.color = UiPalette::ACCENT; }

// Deletes GL textures, so the GL context must still be current here. Entries of 0 are sprites that
// gave no texture.
UiDrawer::~UiDrawer() {
    for (auto& entry : textures_)
        if (entry.second != 0) glDeleteTextures(1, &entry.second);
}

// Fills the font slots DrawText picks from. It needs a live ImGui context and has to run before
// the font atlas is built.
void UiDrawer::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    std::string boldPath = std::string(FONT_FOLDER) + "DejaVuSans-Bold.ttf";
    std::string regularPath = std::string(FONT_FOLDER) + "DejaVuSans.ttf";
    // Both files are required: if either is missing, all slots get the fallback, so bold and
    // regular never mix two typefaces.
    if (!engine::FileIo::Exists(boldPath) || !engine::FileIo::Exists(regularPath)) {
        engine::Log::Warning(
            "Font DejaVu Sans not found in {} (install fonts-dejavu-core); using ImGui's own font",
            FONT_FOLDER);
        ImFont* fallback = io.Fonts->AddFontDefault();
        for (int i = 0; i < FONT_SIZES; ++i) bold_[i] = regular_[i] = fallback;
        // ImGui's default font is 13 pixels high. Recording that in every slot keeps the sizes
        // given to PickFontSize true to the fonts loaded.
        for (float& s : sizes_) s = 13.0f;
        return;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    for (int i = 0; i < FONT_SIZES; ++i) {
        // ImGui keeps the pointer to the glyph ranges until the atlas is built, so that array must
        // have static storage.
        bold_[i] = io.Fonts->AddFontFromFileTTF(boldPath.c_str(), sizes_[i], &config, GLYPH_RANGES);
        // The biggest size is for counters and titles, which are always bold.
        regular_[i] = i + 1 < FONT_SIZES ? io.Fonts->AddFontFromFileTTF(regularPath.c_str(), sizes_[i],
                                                                        &config, GLYPH_RANGES)
                                         : bold_[i];
    }
}

// Answers the GL texture for a sprite, loading it on first request, or 0 when there is none to
// draw. The result is looked up by the full sprite name.
unsigned UiDrawer::Texture(const std::string& sprite) {
    auto it = textures_.find(sprite);
    if (it != textures_.end()) return it->second;
    unsigned texture = 0;
    // Sprite names are resource names: each segment must be plain so the path stays under resources/.
    bool plain = true;
    std::size_t start = 0;
    // Checks the name piece by piece: "icons/star" tests "icons" and then "star". The <= lets a
    // trailing slash produce an empty last segment, so that is put to the test as well.
    while (start <= sprite.size()) {
        std::size_t slash = sprite.find('/', start);
        std::string_view segment(sprite.data() + start,
                                 (slash == std::string::npos ? sprite.size() : slash) - start);
        plain = plain && engine::FileIo::IsPlainName(segment);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string path = engine::Resources::Root() + "/UIReferences/" + sprite + ".png";
    // A plain name without a file is not an error: nothing is logged, the texture stays 0, and
    // DrawImage looks for an icon instead.
    if (plain && engine::FileIo::Exists(path)) {
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels converts any picture to RGBA, which is the layout the upload below
        // declares whatever the file holds.
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (pixels != nullptr) {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            // No mipmaps are uploaded, and GL's default minifying filter needs them; without this
            // line the texture would be incomplete and not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Clamping stops linear filtering from blending in the colour of the opposite edge at
            // the border.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            stbi_image_free(pixels);
        } else {
            engine::Log::Warning("Picture {} cannot be read; drawing a plain panel", path);
        }
    } else if (!plain) {
        engine::Log::Warning("Sprite name {:?} is not a plain resource name; drawing a plain panel", sprite);
    }
    // Failures are stored as 0 too, so a bad or missing sprite costs one disk check and at most
    // one warning rather than one per frame.
    textures_.emplace(sprite, texture);
    return texture;
}

void UiDrawer::CollectCanvases() {
    const engine::Scene* active =
        engine::SceneManager::HasActive() ? &engine::SceneManager::Active() : nullptr;
    // Without an active scene a null pointer is passed, leaving the persistent scene as the
    // source. Draw then walks canvases_ in the order this call leaves it.
    engine::UiDrawOrder::ScreenCanvases(active, engine::SceneManager::Persistent(), canvases_,
                                        persistentCanvases_);
}

void UiDrawer::Draw(ImDrawList& list, int width, int height) {
    CollectCanvases();
    Frame frame;
    frame.list = &list;
    frame.screen = {static_cast<float>(width), static_cast<float>(height)};
    Vector2 pointer = engine::Input::PointerPosition();
    const engine::Scene* active =
        engine::SceneManager::HasActive() ? &engine::SceneManager::Active() : nullptr;
    frame.hovered = engine::UiHitTest::FindOnScreen(active, engine::SceneManager::Persistent(), pointer);
    for (engine::Canvas* canvas : canvases_) {
        // Set here for each root because DrawTree leaves the scale alone when told it is at the
        // root.
        frame.scale = canvas->ScaleFactor();
        DrawTree(frame, canvas->Object(), true);
    }
}

// Paints one object and then its children. The order of the calls inside is the stacking order:
// picture or button face, toggle, slider, line, text, and then whatever the children draw.
void UiDrawer::DrawTree(Frame& frame, const engine::SceneObject& object, bool isRoot) {
    // Returning here drops the whole subtree, as does a disabled canvas below.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (const engine::Canvas* canvas = object.GetComponent<engine::Canvas>()) {
        if (!canvas->IsActiveAndEnabled()) return;
        if (!isRoot) frame.scale = canvas->ScaleFactor();
    }
    // An object without a UiRect paints nothing itself, but its children are still visited.
    if (const engine::UiRect* uiRect = object.GetComponent<engine::UiRect>()) {
        Rect rect = uiRect->ScreenRect();
        const engine::Selectable* selectable = object.GetComponent<engine::Selectable>();
        const engine::Image* image = object.GetComponent<engine::Image>();
        // A disabled component is treated as absent. A button whose image is switched off thus
        // falls back to the default face, and a disabled selectable no longer colours its image.
        if (image != nullptr && !image->IsActiveAndEnabled()) image = nullptr;
        if (selectable != nullptr && !selectable->IsActiveAndEnabled()) selectable = nullptr;
        // Casting a null pointer gives null, so objects without a selectable need no test of their
        // own.
        const auto* toggle = dynamic_cast<const engine::Toggle*>(selectable);
        const auto* slider = dynamic_cast<const engine::Slider*>(selectable);
        if (image != nullptr)
            DrawImage(frame, *image, rect, selectable);
        else if (selectable != nullptr && toggle == nullptr && slider == nullptr)
            DrawButtonFace(frame, *selectable, rect);
        // A toggle with its own picture shows its state through that picture (a star on or off).
        if (toggle != nullptr && image == nullptr) DrawToggle(frame, *toggle, rect);
        // Unlike a toggle, a slider draws its track and knob even when it has an image, over that
        // image.
        if (slider != nullptr) DrawSlider(frame, *slider, rect);
        const engine::Polyline* line = object.GetComponent<engine::Polyline>();
        if (line != nullptr && line->IsActiveAndEnabled()) DrawPolyline(frame, *line, rect);
        if (const engine::Text* text = object.GetComponent<engine::Text>();
            text != nullptr && text->IsActiveAndEnabled())
            DrawText(frame, *text, rect);
        if (selectable != nullptr && selectable == focused_) {
            // The focused widget draws its children here and returns, so that the ring comes last
            // and the children are not painted a second time below.
            for (const engine::SceneObject* child : object.Children()) DrawTree(frame, *child, false);
            DrawFocus(frame, rect);  // over the caption and icons, which sit on children
            return;
        }
    }
    for (const engine::SceneObject* child : object.Children()) DrawTree(frame, *child, false);
}

// A bright ring just outside the widget, thick enough to find at a glance from the sofa.
void UiDrawer::DrawFocus(Frame& frame, const Rect& rect) {
    const float gap = 4.0f * frame.scale, thickness = std::max(2.0f, 4.0f * frame.scale);
    // Adding the gap to the corner radius keeps the ring's curve parallel to the widget's corner.
    const float radius = UiLayout::CornerRadius(rect, frame.scale, frame.screen) + gap;
    frame.list->AddRect(V(rect.x - gap, rect.y - gap), V(rect.XMax() + gap, rect.YMax() + gap),
                        ToU32(UiPalette::FOCUS), radius, 0, thickness);
}

void UiDrawer::DrawImage(Frame& frame, const engine::Image& image, const Rect& rect,
                         const engine::Selectable* owner) {
    float shown = image.ShownFraction();
    if (shown <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    ImDrawList& list = *frame.list;
    // The state tint is applied before the kind of picture is chosen, so textures, icons and plain
    // faces all show disabled, pressed and hovered alike.
    Color color = StateColor(image.color, owner, frame.hovered);
    if (color.a <= 0.001f) return;
    const bool isButton = owner != nullptr && dynamic_cast<const engine::Toggle*>(owner) == nullptr &&
                          dynamic_cast<const engine::Slider*>(owner) == nullptr;
    unsigned texture = image.sprite.empty() ? 0 : Texture(image.sprite);
    // A picture file takes precedence; the built-in icon is looked up only when there is no
    // texture.
    UiIcon icon = texture == 0 ? IconForSprite(image.sprite) : UiIcon::None;
    float radius = UiLayout::CornerRadius(rect, frame.scale, frame.screen);

    // A partial radial fill is a pie in the plain colour, without picture or icon. It returns
    // before the clip rect is pushed, which keeps push and pop paired. A complete one falls
    // through and draws like any other image.
    if (image.fillMethod == engine::FillMethod::Radial && shown < 1.0f) {
        Pie(list, V(rect.Center().x, rect.Center().y), std::min(rect.width, rect.height) * 0.5f, shown,
            ToU32(color));
        return;
    }
    // A partial fill is made by clipping: the shape is drawn over its full rect and cut, so a
    // picture is revealed rather than squeezed and its corners stay in place. The clip also
    // intersects the one already active.
    Rect fill = UiLayout::FillRect(rect, shown, image.fillMethod);
    list.PushClipRect(V(fill.x, fill.y), V(fill.XMax(), fill.YMax()), true);
    if (texture != 0) {
        list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture)),
                             V(rect.x, rect.y), V(rect.XMax(), rect.YMax()), V(0, 0), V(1, 1), ToU32(color),
                             radius);
    } else if (icon != UiIcon::None) {
        DrawIcon(list, icon, rect, color, frame.scale);
    } else if (isButton) {
        // A game button: a darker lip under a raised face, which sinks when pressed.
        float lip = std::min(5.0f * frame.scale, rect.height * 0.12f);
        // With a rect 60 high at scale 1 the lip is min(5, 7.2) = 5. Pressed, the face moves down
        // by 3.5, which leaves 1.5 of the lip visible.
        float sink = owner->pressed ? lip * 0.7f : 0.0f;
        list.AddRectFilled(V(rect.x, rect.y + lip), V(rect.XMax(), rect.YMax()), ToU32(color.Shaded(0.62f)),
                           radius);
        list.AddRectFilled(V(rect.x, rect.y + sink), V(rect.XMax(), rect.YMax() - lip + sink), ToU32(color),
                           radius);
        // A thin highlight near the face's top edge, moving with the face. It is inset by half the
        // corner radius to stay off the rounded ends, and its alpha follows the button's.
        list.AddRectFilled(
            V(rect.x + radius * 0.5f, rect.y + sink + lip * 0.5f),
            V(rect.XMax() - radius * 0.5f, rect.y + sink + lip * 0.5f + std::max(1.0f, lip * 0.5f)),
            ToU32(Color{1, 1, 1, 0.25f * color.a}), lip * 0.25f);
    } else {
        list.AddRectFilled(V(rect.x, rect.y), V(rect.XMax(), rect.YMax()), ToU32(color), radius);
        // Dark panels get a faint rim so they stand apart from a dark scene behind them.
        if (Luma(color) < 0.3f && radius > 0.0f && color.a > 0.3f)
            list.AddRect(V(rect.x, rect.y), V(rect.XMax(), rect.YMax()), ToU32(UiPalette::PANEL_EDGE), radius,
                         0, std::max(1.0f, frame.scale));
    }
    list.PopClipRect();
}

// Points are fractions of the rect, with 0,0 at its top left, so the line scales with the widget.
// Fewer than two points draw nothing.
void UiDrawer::DrawPolyline(Frame& frame, const engine::Polyline& line, const Rect& rect) {
    const std::size_t count = line.points.size();
    if (count < 2 || line.color.a <= 0.001f) return;
    ImVec2 points[MAX_POLYLINE_POINTS];
    // Rounded up so the kept points fit the array: 512 points give stride 1, 513 give stride 2 and
    // 257 points, 1000 give 500. Rounding down would overrun it at 513.
    const std::size_t stride = (count + MAX_POLYLINE_POINTS - 1) / MAX_POLYLINE_POINTS;
    int shown = 0;
    for (std::size_t i = 0; i < count; i += stride)
        points[shown++] = V(rect.x + line.points[i].x * rect.width, rect.y + line.points[i].y * rect.height);
    const ImDrawFlags flags = line.closed ? ImDrawFlags_Closed : ImDrawFlags_None;
    const float thickness = std::max(1.0f, line.thickness * frame.scale);
    // A dark casing under the line, like a road drawn on a map.
    frame.list->AddPolyline(points, shown, ToU32(UiPalette::SHADOW), flags, thickness * 1.8f);
    frame.list->AddPolyline(points, shown, ToU32(line.color), flags, thickness);
    // Marks the line's first point, drawn last so it covers the line there.
    frame.list->AddCircleFilled(points[0], thickness * 1.3f, ToU32(UiPalette::ACCENT), 16);
}

// Passing the widget as owner lets the shared face take this widget's state and be drawn as a
// raised button.
void UiDrawer::DrawButtonFace(Frame& frame, const engine::Selectable& widget, const Rect& rect) {
    DrawImage(frame, buttonFace_, rect, &widget);
}

void UiDrawer::DrawToggle(Frame& frame, const engine::Toggle& toggle, const Rect& rect) {
    ImDrawList& list = *frame.list;
    // The switch is bounded by both sides of the rect, so it fits narrow ones too: 60 by 50 gives
    // a height of min(31, 27) = 27 and a width of 51.3.
    float h = std::min(rect.height * 0.62f, rect.width * 0.45f);
    float w = h * 1.9f;
    // In a wide rect the switch goes to the right end and leaves the left free; otherwise it is
    // centred. At 300 by 50 it is 58.9 wide, and 300 exceeds 2.5 times that, so it sits 9.3 from
    // the right edge.
    float x = rect.width > w * 2.5f ? rect.XMax() - w - h * 0.3f : rect.x + (rect.width - w) * 0.5f;
    float y = rect.y + (rect.height - h) * 0.5f;
    Color track = toggle.IsOn() ? UiPalette::GOOD : Color{0.35f, 0.38f, 0.45f, 1.0f};
    track = StateColor(track, &toggle, frame.hovered);
    list.AddRectFilled(V(x, y), V(x + w, y + h), ToU32(track), h * 0.5f);
    // The knob's centre is half a height from the end, which is also the centre of the track's
    // round cap.
    float knobX = toggle.IsOn() ? x + w - h * 0.5f : x + h * 0.5f;
    list.AddCircleFilled(V(knobX, y + h * 0.5f + h * 0.04f), h * 0.42f, ToU32(UiPalette::SHADOW), 24);
    list.AddCircleFilled(V(knobX, y + h * 0.5f), h * 0.4f, ToU32(UiPalette::TEXT), 24);
}

void UiDrawer::DrawSlider(Frame& frame, const engine::Slider& slider, const Rect& rect) {
    ImDrawList& list = *frame.list;
    // This is a radius, not a diameter, limited so that tall rects do not get an oversized knob.
    float knob = std::min(rect.height * 0.45f, 22.0f * frame.scale);
    float trackH = std::max(4.0f * frame.scale, rect.height * 0.26f);
    // The knob's centre travels the whole rect, as the slider reads the pointer, so it stays under the
    // finger.
    float x0 = rect.x, x1 = rect.XMax();
    float cy = rect.y + rect.height * 0.5f;
    // NaN is tested first because comparisons with it are false, so a clamp need not remove it,
    // and it would spoil every coordinate derived from t.
    float t = std::isnan(slider.NormalizedValue()) ? 0.0f : engine::Mathf::Clamp01(slider.NormalizedValue());
    float kx = x0 + (x1 - x0) * t;
    list.AddRectFilled(V(x0, cy - trackH * 0.5f), V(x1, cy + trackH * 0.5f), ToU32(UiPalette::TRACK),
                       trackH * 0.5f);
    list.AddRectFilled(V(x0, cy - trackH * 0.5f), V(kx, cy + trackH * 0.5f),
                       ToU32(StateColor(UiPalette::ACCENT, &slider, frame.hovered)), trackH * 0.5f);
    list.AddCircleFilled(V(kx, cy + knob * 0.08f), knob, ToU32(UiPalette::SHADOW), 24);
    list.AddCircleFilled(V(kx, cy), knob, ToU32(UiPalette::TEXT), 24);
    list.AddCircle(V(kx, cy), knob * 0.55f, ToU32(UiPalette::ACCENT), 24, std::max(2.0f, knob * 0.18f));
}

void UiDrawer::DrawText(Frame& frame, const engine::Text& text, const Rect& rect) {
    if (text.text.empty() || text.color.a <= 0.001f) return;
    float size = static_cast<float>(std::max(text.fontSize, 1)) * frame.scale;
    // Compares the unscaled font size, so the choice of weight does not change with the window.
    bool bold = text.bold || text.fontSize >= 30;
    // The slot only selects which loaded font to use; the glyphs are still drawn at the exact
    // size, scaled from that font.
    int slot = UiLayout::PickFontSize(size, sizes_, FONT_SIZES);
    ImFont* font = bold ? bold_[slot] : regular_[slot];
    if (font == nullptr) return;
    const char* begin = text.text.c_str();
    const char* end = begin + text.text.size();

    Line lines[MAX_TEXT_LINES];
    Vector2 block;
    int count = LayOut(*font, size, begin, end, rect.width, lines, block);
    const float widest = WidestWord(*font, size, begin, end);
    // The stricter of two limits wins: the wrapped block has to fit, and so does the widest word.
    // The word is passed with height 0 so that only its width counts.
    float shrink = std::min(UiLayout::ShrinkToFit(block, rect.Size(), MIN_TEXT_SHRINK),
                            UiLayout::ShrinkToFit({widest, 0.0f}, rect.Size(), MIN_TEXT_SHRINK));
    if (shrink < 1.0f) {
        size *= shrink;
        // Smaller text breaks at other places, so the lines and the block are computed again
        // instead of being scaled.
        count = LayOut(*font, size, begin, end, rect.width, lines, block);
    }
    float hAnchor = UiLayout::HorizontalAnchor(text.alignment);
    Vector2 origin = UiLayout::AlignText(rect, block, text.alignment);
    // Only light text gets a shadow; a dark one behind dark text would merely smear it.
    bool shadow = Luma(text.color) > 0.5f;
    float offset = std::max(1.0f, size * 0.06f);
    ImU32 color = ToU32(text.color);
    ImU32 shadowColor = ToU32(UiPalette::SHADOW, text.color.a);
    for (int i = 0; i < count; ++i) {
        // Each line is aligned by its own width: 120 wide in a rect of 200 with anchor 0.5 starts
        // 40 from the left.
        float x = rect.x + (rect.width - lines[i].width) * hAnchor;
        float y = origin.y + static_cast<float>(i) * size * 1.08f;
        if (shadow)
            frame.list->AddText(font, size, V(x + offset * 0.6f, y + offset), shadowColor, lines[i].begin,
                                lines[i].end);
        frame.list->AddText(font, size, V(x, y), color, lines[i].begin, lines[i].end);
    }
}

}  // namespace frontend

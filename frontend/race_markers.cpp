/*
 * Draws pointer triangles and driver name tags over the cars, in window pixels, through an ImGui
 * draw list. Draw first checks that a race screen and its HUD are up, then gathers the rectangles
 * of the HUD boxes now showing and passes them on to DrawMarkers. There each marker's world
 * position is projected to the window and dropped if it is behind the camera, off screen, too far
 * away or over a HUD box. Pointers are drawn before tags, so a tag lies on top where the two meet.
 */
#include "frontend/race_markers.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/text.h"
#include "frontend/ui_palette.h"
#include "game/ui/race_hud_setter.h"
#include "game/ui/race_ui.h"
#include "game/ui/racer_name_tag.h"
#include "game/ui/racer_pointer.h"

namespace frontend {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Name tags further than this are left out: they would only clutter the horizon (metres).
constexpr float TAG_RANGE = 90.0f;

ImU32 U32(Color c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// A HUD box keeps markers off while it shows something: a text box only while it has a text.
bool Showing(const engine::SceneObject* box) {
    // A box without a text component counts as showing whenever it is active.
    if (box == nullptr || !box->ActiveInHierarchy()) return false;
    const engine::Text* text = box->GetComponent<engine::Text>();
    return text == nullptr || !text->text.empty();
}

}  // namespace

struct RaceMarkers::Ui {
    ImDrawList* list = nullptr;
    // Window pixels per canvas unit: 1 at 1280x720, 1.5 at 1920x1080, about 1.41 at 2560x720.
    float scale = 1.0f;
    Vector2 screen;
    ImFont* fonts[3] = {};

    float Px(float canvasUnits) const { return canvasUnits * scale; }
    // The limits are in scaled pixels, not canvas units: a 22-unit text uses the small font at
    // scale 1 but the medium one at scale 1.5 (33 pixels).
    ImFont* FontFor(float px) const { return px > 50.0f ? fonts[2] : px > 26.0f ? fonts[1] : fonts[0]; }
    Vector2 Measure(float px, const char* text) const {
        ImVec2 s = FontFor(px)->CalcTextSizeA(px, FLT_MAX, 0.0f, text);
        return {s.x, s.y};
    }
    // Text anchored at `at` by `anchor` (0,0 its top-left, 1,1 its bottom-right), with a soft shadow.
    void Text(float px, Vector2 at, Vector2 anchor, Color color, const char* text, float alpha = 1.0f) const {
        if (text == nullptr || *text == '\0' || alpha <= 0.0f) return;
        Vector2 size = Measure(px, text);
        ImVec2 p(at.x - size.x * anchor.x, at.y - size.y * anchor.y);
        // The shadow's offset grows with the text, 1.32 pixels down at size 22, and is never under
        // one pixel.
        float off = std::max(1.0f, px * 0.06f);
        list->AddText(FontFor(px), px, ImVec2(p.x + off * 0.6f, p.y + off), U32(UiPalette::SHADOW, alpha),
                      text);
        list->AddText(FontFor(px), px, p, U32(color, alpha), text);
    }
};

void RaceMarkers::DrawMarkers(Ui& ui, const ViewSetup& view, const float (*keepClear)[4], int keepClearCount) {
    if (!engine::SceneManager::HasActive()) return;
    engine::Scene& scene = engine::SceneManager::Active();
    Matrix4 viewProj = view.projection * view.view;
    // On false, `screen` and `distance` are left unset, so callers must test the result before
    // reading them. The distance is the depth along the view axis, not the straight line to the
    // eye.
    auto project = [&](Vector3 world, Vector2& screen, float& distance) {
        Vector3 eye = view.view.TransformPoint(world);
        if (eye.z > -0.5f) return false;  // behind the camera
        Vector3 ndc = viewProj.TransformPoint(world);
        // The margin past 1 keeps a marker whose anchor is just outside the window but whose body
        // may still reach into it.
        if (std::fabs(ndc.x) > 1.1f || std::fabs(ndc.y) > 1.1f) return false;
        // Window y runs downwards, so ndc y is flipped: ndc (0.5, 0.5) in a 1280x720 window gives
        // (960, 180).
        screen = {(ndc.x * 0.5f + 0.5f) * ui.screen.x, (0.5f - ndc.y * 0.5f) * ui.screen.y};
        distance = -eye.z;
        return true;
    };
    // The lists are refilled on each call, so no pointer to a component of an earlier scene is
    // kept in use; the vectors keep their storage.
    pointers_.clear();
    tags_.clear();
    scene.FindComponents(pointers_);
    scene.FindComponents(tags_);
    for (game::RacerPointer* pointer : pointers_) {
        Vector2 s;
        float d;
        if (!pointer->visible || !project(pointer->GetTransform().Position(), s, d) || d > TAG_RANGE * 1.5f)
            continue;
        // At scale 1 this is 420 / d: 14 pixels at 30 m, held at 16 nearer than about 26 m and at
        // 6 beyond 70 m.
        float size = std::clamp(ui.Px(14) * 30.0f / std::max(d, 1.0f), ui.Px(6), ui.Px(16));
        bool hidden = false;
        for (int i = 0; i < keepClearCount && !hidden; ++i)
            hidden = s.x + size > keepClear[i][0] && s.x - size < keepClear[i][2] && s.y > keepClear[i][1] &&
                     s.y - size * 1.4f < keepClear[i][3];
        if (hidden) continue;
        // The tip is on the projected point and the body rises above it, the same extent the test
        // against the boxes uses.
        ui.list->AddTriangleFilled(ImVec2(s.x - size, s.y - size * 1.4f),
                                   ImVec2(s.x + size, s.y - size * 1.4f), ImVec2(s.x, s.y),
                                   U32(pointer->color));
        ui.list->AddTriangle(ImVec2(s.x - size, s.y - size * 1.4f), ImVec2(s.x + size, s.y - size * 1.4f),
                             ImVec2(s.x, s.y), U32(UiPalette::SHADOW), std::max(1.0f, ui.scale));
    }
    // Nearest first, and a tag that would cover a nearer one is left out, so names never pile up.
    std::sort(tags_.begin(), tags_.end(), [&view](const game::RacerNameTag* a, const game::RacerNameTag* b) {
        return Vector3::Distance(a->GetTransform().Position(), view.eye) <
               Vector3::Distance(b->GetTransform().Position(), view.eye);
    });
    // The limit covers the HUD boxes and the tags together: with 10 boxes showing, at most 14 tags
    // are drawn.
    constexpr int MAX_TAGS = 24;
    ImVec4 placed[MAX_TAGS];
    int placedCount = 0;
    // The HUD boxes go in first, so one overlap test keeps a tag off both them and the nearer
    // tags.
    for (int i = 0; i < keepClearCount && placedCount < MAX_TAGS; ++i)
        placed[placedCount++] = ImVec4(keepClear[i][0], keepClear[i][1], keepClear[i][2], keepClear[i][3]);
    for (game::RacerNameTag* tag : tags_) {
        Vector2 s;
        float d;
        if (placedCount == MAX_TAGS) break;
        if (!tag->visible || tag->text.empty() || !project(tag->GetTransform().Position(), s, d) ||
            d > TAG_RANGE)
            continue;
        // Opaque up to 63 m, then fading over the last 27 m: half at 76.5 m, gone at 90 m.
        float alpha = std::clamp((TAG_RANGE - d) / (TAG_RANGE * 0.3f), 0.0f, 1.0f);
        // At scale 1 the text is 22 pixels up to 25 m and shrinks to 15 at about 37 m, where it
        // stays readable.
        float px = std::clamp(ui.Px(22) * 25.0f / std::max(d, 1.0f), ui.Px(15), ui.Px(22));
        Vector2 size = ui.Measure(px, tag->text.c_str());
        Vector2 pad{ui.Px(8), ui.Px(3)};
        // The box is centred over the projected point with its bottom edge on it.
        ImVec4 box(s.x - size.x * 0.5f - pad.x, s.y - size.y - pad.y * 2.0f, s.x + size.x * 0.5f + pad.x,
                   s.y);
        bool covers = false;
        for (int i = 0; i < placedCount && !covers; ++i)
            covers = box.x < placed[i].z && box.z > placed[i].x && box.y < placed[i].w && box.w > placed[i].y;
        if (covers) continue;
        // Only a tag that is drawn takes up room; one left out does not block those behind it.
        placed[placedCount++] = box;
        ui.list->AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.z, box.w),
                               U32(UiPalette::PANEL, alpha * 0.8f), (size.y + pad.y * 2.0f) * 0.5f);
        ui.Text(px, {s.x, s.y - pad.y}, {0.5f, 1.0f}, UiPalette::TEXT, tag->text.c_str(), alpha);
    }
}

void RaceMarkers::Draw(ImDrawList& list, int width, int height, const ViewSetup& view) {
    const game::RaceUI* model = game::RaceUI::instance;
    if (model == nullptr || !model->IsActiveAndEnabled() || fonts_[0] == nullptr) return;
    if (!engine::SceneManager::HasActive()) return;
    const game::RaceHudSetter* hud = engine::SceneManager::Active().FindComponent<game::RaceHudSetter>();
    if (hud == nullptr || hud->hud == nullptr || !hud->hud->ActiveInHierarchy()) return;
    Ui ui;
    ui.list = &list;
    ui.screen = {static_cast<float>(width), static_cast<float>(height)};
    // The same scaling as the HUD's canvas, made for 1280x720 and matching width and height halfway.
    ui.scale = std::sqrt(ui.screen.x / 1280.0f * ui.screen.y / 720.0f);
    for (int i = 0; i < 3; ++i) ui.fonts[i] = fonts_[i];
    float keepClear[game::RaceHudSetter::BOX_COUNT][4];
    int count = 0;
    for (const engine::SceneObject* box : hud->boxes) {
        // Skipped boxes leave no gap: `count` moves on only after a row is filled, so the first
        // `count` rows are valid.
        if (!Showing(box)) continue;
        const engine::UiRect* rect = box->GetComponent<engine::UiRect>();
        if (rect == nullptr) continue;
        // The rectangle is compared directly with projected points, so both must be in window
        // pixels with y downwards.
        const engine::Rect r = rect->ScreenRect();
        keepClear[count][0] = r.x;
        keepClear[count][1] = r.y;
        keepClear[count][2] = r.XMax();
        keepClear[count][3] = r.YMax();
        ++count;
    }
    DrawMarkers(ui, view, keepClear, count);
}

}  // namespace frontend

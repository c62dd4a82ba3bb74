/*
 * Draws the race overlay into an ImGui draw list and reads the pointer in the same pass. Draw
 * resets the touch values, refreshes the cached labels, sets up a Ui helper for this window size,
 * then paints the markers over the cars first and the panels after them, so panels end up on top.
 * Text and numbers come from the RaceUI model and the race itself. Button and DrawTouchControls
 * leave their results in members: a pending action, which TakeAction hands over once and Apply
 * carries out, and the steer and brake values.
 */
#include "frontend/race_hud.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/transform.h"
#include "frontend/player_penalty.h"
#include "frontend/ui_layout.h"
#include "frontend/ui_palette.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "game/ui/race_ui.h"
#include "game/ui/racer_name_tag.h"
#include "game/ui/racer_pointer.h"
#include "game/ui/touch_zones.h"
#include "game/vehicle/change_camera.h"

namespace frontend {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace Id = game::SentenceId;

namespace {

// The control scheme preference and its touch-buttons value.
constexpr const char* TYPE_CONTROL_KEY = "TypeControl";
constexpr int TOUCH_CONTROLS = 1;

// Half the width of the mode's read-out panel, in canvas units.
constexpr float MODE_PANEL_HALF_WIDTH = 165.0f;

// Name tags further than this are left out: they would only clutter the horizon (metres).
constexpr float TAG_RANGE = 90.0f;
// A label squeezed beside its value keeps at least this share of its size.
constexpr float MIN_LABEL_SHRINK = 0.6f;

// The extra alpha multiplies the colour's own, so a fading label takes its shadow or panel down
// with it in proportion.
ImU32 U32(Color c, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ImVec2 V(Vector2 v) { return ImVec2(v.x, v.y); }

// The table's text, or a fallback while no table is loaded (a scene opened straight from a test).
std::string Sentence(int id, const char* fallback) {
    // An empty string counts as no text, so the fallback also covers an entry that is blank in the
    // table.
    std::string s = game::SentencesReader::Sentence(id);
    return s.empty() ? std::string(fallback) : s;
}

}  // namespace

// What the drawing helpers share for a single Draw call: target list, window size, scale and
// fonts. It lives on Draw's stack and owns none of what it points to. Sizes are written in canvas
// units and go through Px to become window pixels.
struct RaceHud::Ui {
    ImDrawList* list = nullptr;
    // Window pixels per canvas unit: 1920x1080 gives sqrt(1.5 * 1.5) = 1.5, and 960x720 gives
    // sqrt(0.75 * 1) = about 0.87.
    float scale = 1.0f;
    Vector2 screen;
    ImFont* fonts[3] = {};

    float Px(float canvasUnits) const { return canvasUnits * scale; }
    // Chosen by the final pixel size, not by canvas units: an 18-unit label uses the first font at
    // scale 1 but the second at scale 1.5, where it is 27 pixels.
    ImFont* FontFor(float px) const { return px > 50.0f ? fonts[2] : px > 26.0f ? fonts[1] : fonts[0]; }
    // Goes through the same FontFor choice as Text, so a measured width matches what is then drawn
    // at that px.
    Vector2 Measure(float px, const char* text) const {
        ImVec2 s = FontFor(px)->CalcTextSizeA(px, FLT_MAX, 0.0f, text);
        return {s.x, s.y};
    }
    // Text anchored at `at` by `anchor` (0,0 its top-left, 1,1 its bottom-right), with a soft shadow.
    void Text(float px, Vector2 at, Vector2 anchor, Color color, const char* text, float alpha = 1.0f) const {
        if (text == nullptr || *text == '\0' || alpha <= 0.0f) return;
        Vector2 size = Measure(px, text);
        // The anchor is the share of the text's size that lies before the point: text 100 wide
        // with anchor x = 1 at x = 300 starts at 200 and ends at the point.
        ImVec2 p(at.x - size.x * anchor.x, at.y - size.y * anchor.y);
        float off = std::max(1.0f, px * 0.06f);
        // The shadow goes in first because later entries of a draw list paint over earlier ones.
        list->AddText(FontFor(px), px, ImVec2(p.x + off * 0.6f, p.y + off), U32(UiPalette::SHADOW, alpha),
                      text);
        list->AddText(FontFor(px), px, p, U32(color, alpha), text);
    }
    void Panel(Vector2 min, Vector2 max, Color color = UiPalette::PANEL) const {
        // A panel shorter than two corner radii gets fully rounded ends, as its radius can't pass
        // half its height.
        float r = std::min(Px(14), (max.y - min.y) * 0.5f);
        list->AddRectFilled(V(min), V(max), U32(color), r);
        list->AddRect(V(min), V(max), U32(UiPalette::PANEL_EDGE), r, 0, std::max(1.0f, scale));
    }
};

// Looks the sentences up once per active scene and not every frame. Text that changes while the
// same scene stays active shows up only after the next scene change.
void RaceHud::RefreshLabels() {
    const engine::Scene* scene =
        engine::SceneManager::HasActive() ? &engine::SceneManager::Active() : nullptr;
    // The position label doubles as the mark that the table was filled at all. Without that test,
    // a first call with no active scene would match the initial pointer if that is null, and leave
    // every label blank.
    if (scene == labelScene_ && !labels_[POSITION].empty()) return;
    labelScene_ = scene;
    labels_[POSITION] = Sentence(Id::RACE_POSITION, "POSITION");
    labels_[LAP] = Sentence(Id::RACE_LAP, "LAP");
    labels_[TIME] = Sentence(Id::RACE_TIME, "TIME");
    labels_[BEST] = Sentence(Id::RACE_BEST_LAP, "BEST");
    labels_[GO] = Sentence(Id::RACE_GO, "GO!");
    labels_[PENALTY] = Sentence(Id::RACE_PENALTY, "PENALTY");
    labels_[WRONG_WAY] = Sentence(Id::RACE_WRONG_WAY, "WRONG WAY!");
    labels_[NEXT_OUT] = Sentence(Id::RACE_NEXT_OUT, "NEXT OUT");
    labels_[TIME_LEFT] = Sentence(Id::RACE_TIME_LEFT, "TIME LEFT");
    labels_[LAST_PLACE] = Sentence(Id::RACE_LAST_PLACE_WARNING, "LAST PLACE: OUT AT THE LINE");
    labels_[LAPS_LEFT] = Sentence(Id::RACE_LAPS_LEFT, "LAPS LEFT");
    labels_[TRAP_TOTAL] = Sentence(Id::RACE_TRAP_TOTAL, "TRAP TOTAL");
    labels_[IN_DANGER] = Sentence(Id::RACE_IN_DANGER, "IN DANGER");
}

// Drawn and tested in one call, so it must run every frame the button is on screen. The press is
// remembered by id in pressedId_ between frames; 0 means no button, so ids must be non-zero and
// differ from each other.
bool RaceHud::Button(Ui& ui, int id, Vector2 center, Vector2 size) {
    Vector2 min = center - size * 0.5f, max = center + size * 0.5f;
    Vector2 p = engine::Input::PointerPosition();
    bool over = p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    // Only a press that starts on the button claims it; sliding onto it with the pointer already
    // down does nothing.
    if (over && engine::Input::PointerPressed()) pressedId_ = id;
    bool held = pressedId_ == id && engine::Input::PointerHeld();
    bool clicked = false;
    // The first frame without the pointer held ends the press. It counts as a click only if the
    // pointer is still over the button, so dragging off before letting go cancels it.
    if (pressedId_ == id && !engine::Input::PointerHeld()) {
        clicked = over;
        pressedId_ = 0;
    }
    Color face{0.20f, 0.25f, 0.38f, 1.0f};
    if (held)
        face = {face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, 1.0f};
    else if (over)
        face = {std::min(face.r * 1.1f, 1.0f), std::min(face.g * 1.1f, 1.0f), std::min(face.b * 1.1f, 1.0f),
                1.0f};
    // The darker slab drawn first shows below the face as a lip. Holding the button lowers the
    // face by 70% of the lip, 3.5 of its 5 units, which makes it look pushed in.
    float lip = ui.Px(5);
    float r = std::min(ui.Px(16), size.y * 0.5f);
    ui.list->AddRectFilled(ImVec2(min.x, min.y + lip), V(max),
                           U32({face.r * 0.6f, face.g * 0.6f, face.b * 0.6f, 1}), r);
    float sink = held ? lip * 0.7f : 0.0f;
    ui.list->AddRectFilled(ImVec2(min.x, min.y + sink), ImVec2(max.x, max.y - lip + sink), U32(face), r);
    return clicked;
}

// Draws the arrows over racers and then their name tags. Each keepClear entry is a box of left,
// top, right and bottom in window pixels where neither may appear; the caller derives them from
// its panel layout.
void RaceHud::DrawMarkers(Ui& ui, const ViewSetup& view, const float (*keepClear)[4], int keepClearCount) {
    if (!engine::SceneManager::HasActive()) return;
    engine::Scene& scene = engine::SceneManager::Active();
    Matrix4 viewProj = view.projection * view.view;
    // Gives the window position and depth of a world point, or false when it should not be drawn;
    // the outputs are set only on success.
    auto project = [&](Vector3 world, Vector2& screen, float& distance) {
        Vector3 eye = view.view.TransformPoint(world);
        // This has to be tested in eye space. The divide by w would fold a point behind the camera
        // back onto the screen, mirrored, and the range test below would let it through.
        if (eye.z > -0.5f) return false;  // behind the camera
        Vector3 ndc = viewProj.TransformPoint(world);
        // The margin of a tenth past each edge keeps a marker whose anchor has just left the
        // window but whose shape still reaches into it.
        if (std::fabs(ndc.x) > 1.1f || std::fabs(ndc.y) > 1.1f) return false;
        // Normalised y points up and window y points down, hence the flip: (0, 0) becomes the
        // middle of the window and y = 1 its top row.
        screen = {(ndc.x * 0.5f + 0.5f) * ui.screen.x, (0.5f - ndc.y * 0.5f) * ui.screen.y};
        // Depth along the view direction, not the straight-line distance that the sort of the tags
        // uses.
        distance = -eye.z;
        return true;
    };
    // The lists are members reused between frames; they are refilled here on every call, so no
    // pointer to a racer from an earlier frame is followed.
    pointers_.clear();
    tags_.clear();
    scene.FindComponents(pointers_);
    scene.FindComponents(tags_);
    for (game::RacerPointer* pointer : pointers_) {
        Vector2 s;
        float d;
        // Arrows reach half as far again as tags, 135 against 90.
        if (!pointer->visible || !project(pointer->GetTransform().Position(), s, d) || d > TAG_RANGE * 1.5f)
            continue;
        // Shrinks with distance between two limits: at scale 1 it is 14 pixels at a depth of 30
        // and 7 at 60, while 10 would give 42 and is held to 16.
        float size = std::clamp(ui.Px(14) * 30.0f / std::max(d, 1.0f), ui.Px(6), ui.Px(16));
        bool hidden = false;
        // The arrow's tip is at s and its flat top 1.4 sizes higher, so the box tested runs
        // upwards from s.y. One overlap is enough to drop the arrow.
        for (int i = 0; i < keepClearCount && !hidden; ++i)
            hidden = s.x + size > keepClear[i][0] && s.x - size < keepClear[i][2] && s.y > keepClear[i][1] &&
                     s.y - size * 1.4f < keepClear[i][3];
        if (hidden) continue;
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
    // The limit covers the keep-clear boxes as well as the tags: with 5 boxes reserved there is
    // room for 19 names.
    constexpr int MAX_TAGS = 24;
    ImVec4 placed[MAX_TAGS];
    int placedCount = 0;
    // The reserved boxes go in as if they were tags already placed, so the single overlap test
    // below keeps names off the panels and off each other.
    for (int i = 0; i < keepClearCount && placedCount < MAX_TAGS; ++i)
        placed[placedCount++] = ImVec4(keepClear[i][0], keepClear[i][1], keepClear[i][2], keepClear[i][3]);
    for (game::RacerNameTag* tag : tags_) {
        Vector2 s;
        float d;
        // Once the array is full no further tag could be recorded. The list is in order of
        // distance, so those left out are the farthest.
        if (placedCount == MAX_TAGS) break;
        if (!tag->visible || tag->text.empty() || !project(tag->GetTransform().Position(), s, d) ||
            d > TAG_RANGE)
            continue;
        // Solid up to 63, then fading to nothing at the range limit; at 76.5 it is (90 - 76.5) /
        // 27 = 0.5. Names therefore fade away before the range test drops them.
        float alpha = std::clamp((TAG_RANGE - d) / (TAG_RANGE * 0.3f), 0.0f, 1.0f);
        // At scale 1 the text is full size up to a depth of 25 and stops shrinking at 15 pixels,
        // which it reaches at about 37.
        float px = std::clamp(ui.Px(22) * 25.0f / std::max(d, 1.0f), ui.Px(15), ui.Px(22));
        Vector2 size = ui.Measure(px, tag->text.c_str());
        Vector2 pad{ui.Px(8), ui.Px(3)};
        // The box stands on the projected point: its bottom edge is at s.y and it is centred
        // across s.x, with x, y, z, w holding left, top, right and bottom.
        ImVec4 box(s.x - size.x * 0.5f - pad.x, s.y - size.y - pad.y * 2.0f, s.x + size.x * 0.5f + pad.x,
                   s.y);
        bool covers = false;
        // The comparisons are strict, so boxes that only share an edge may both stay.
        for (int i = 0; i < placedCount && !covers; ++i)
            covers = box.x < placed[i].z && box.z > placed[i].x && box.y < placed[i].w && box.w > placed[i].y;
        if (covers) continue;
        // Recorded only once accepted; a tag that was itself left out must not block those behind
        // it.
        placed[placedCount++] = box;
        ui.list->AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.z, box.w),
                               U32(UiPalette::PANEL, alpha * 0.8f), (size.y + pad.y * 2.0f) * 0.5f);
        ui.Text(px, {s.x, s.y - pad.y}, {0.5f, 1.0f}, UiPalette::TEXT, tag->text.c_str(), alpha);
    }
}

// A pad under each thumb in the bottom corners, as on a phone: an arrow in each corner steers to its
// side and the bar beside it brakes, for as long as the pointer stays on them. The tutorial layout
// draws them as framed squares in the accent colour, named by its labels, so each area is plain to see.
void RaceHud::DrawTouchControls(Ui& ui, bool tutorial) {
    namespace Zones = game::TouchZones;
    const float size = ui.Px(Zones::PAD_SIZE);
    const Vector2 p = engine::Input::PointerPosition();
    const bool held = engine::Input::PointerHeld();
    // Filled zone by zone while drawing and turned into steer and brake after the loop.
    bool on[Zones::ZONE_COUNT] = {};
    for (int z = 0; z < Zones::ZONE_COUNT; ++z) {
        const auto zone = static_cast<Zones::Zone>(z);
        // The zones' own placement function decides where a pad sits, and the drawing and the hit
        // test below both use that one centre.
        const Vector2 center = Zones::CentreOnScreen(zone, ui.screen, ui.scale);
        const Vector2 min = center - Vector2{size, size} * 0.5f, max = center + Vector2{size, size} * 0.5f;
        // The area that answers is the full square, also in the plain layout where the pad is
        // drawn as a circle, so a touch just outside the circle's curve still counts.
        on[z] = held && p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
        const float fill = on[z] ? 0.75f : 0.45f;
        if (tutorial) {
            ui.list->AddRectFilled(V(min), V(max), U32({0.07f, 0.09f, 0.15f, fill + 0.1f}), ui.Px(18));
            ui.list->AddRect(V(min), V(max), U32(UiPalette::ACCENT, on[z] ? 1.0f : 0.85f), ui.Px(18), 0,
                             std::max(2.0f, ui.Px(4)));
        } else {
            ui.list->AddCircleFilled(V(center), size * 0.5f, U32({0.07f, 0.09f, 0.15f, fill}), 40);
            ui.list->AddCircle(V(center), size * 0.5f, U32({1, 1, 1, on[z] ? 0.6f : 0.3f}), 40,
                               std::max(1.5f, ui.Px(2)));
        }
        // The tutorial's label takes the pad's lower part, so its mark moves up.
        const Vector2 mark = tutorial ? center - Vector2{0, size * 0.12f} : center;
        const ImU32 color = U32({1, 1, 1, on[z] ? 1.0f : 0.75f});
        // Smaller in the tutorial layout, where the label shares the pad with the mark.
        const float r = size * (tutorial ? 0.18f : 0.22f);
        if (zone == Zones::STEER_LEFT)
            ui.list->AddTriangleFilled(ImVec2(mark.x - r, mark.y), ImVec2(mark.x + r * 0.7f, mark.y - r),
                                       ImVec2(mark.x + r * 0.7f, mark.y + r), color);
        else if (zone == Zones::STEER_RIGHT)
            ui.list->AddTriangleFilled(ImVec2(mark.x + r, mark.y), ImVec2(mark.x - r * 0.7f, mark.y + r),
                                       ImVec2(mark.x - r * 0.7f, mark.y - r), color);
        else
            ui.list->AddRectFilled(ImVec2(mark.x - r, mark.y - r * 0.35f),
                                   ImVec2(mark.x + r, mark.y + r * 0.35f), color, r * 0.2f);
    }
    // Draw has reset both values beforehand, so they are neutral in any frame where this method
    // isn't called. Either brake pad is enough.
    touchHandBrake_ = on[Zones::BRAKE_LEFT] || on[Zones::BRAKE_RIGHT];
    // The right pad gives 1 and the left one -1; neither, or both, gives 0.
    touchSteer_ = (on[Zones::STEER_RIGHT] ? 1.0f : 0.0f) - (on[Zones::STEER_LEFT] ? 1.0f : 0.0f);
}

namespace {

// Twice a second, for warnings that must catch the eye: 1 shown, 0.35 dimmed.
float Flash() { return std::fmod(ImGui::GetTime(), 0.5) < 0.25 ? 1.0f : 0.35f; }

}  // namespace

// Stacks the mode's read-outs downwards from `top` at the centre of the window and returns the y
// where the stack ends, so the caller can put its message below. With nothing to show, or no race,
// that is `top` itself.
float RaceHud::DrawModePanel(Ui& ui, const game::RaceUI& model, float top) {
    using Clock = game::RaceUI::Clock;
    const game::RaceManager* race = game::RaceManager::instance;
    if (race == nullptr) return top;
    const std::string* label = nullptr;
    const char* value = nullptr;
    char buffer[32];
    // At most one read-out is picked, in this order: a mode clock, the laps left in a lap
    // knockout, the speed-trap total. The value pointer borrows the model's text or the local
    // buffer, which both outlive its use here.
    if (model.clock == Clock::NextOut) {
        label = &labels_[NEXT_OUT];
        value = model.clockText.c_str();
    } else if (model.clock == Clock::TimeLeft) {
        label = &labels_[TIME_LEFT];
        value = model.clockText.c_str();
    } else if (race->_raceType == game::RaceType::LapKnockout && model.lapsLeft > 0) {
        label = &labels_[LAPS_LEFT];
        std::snprintf(buffer, sizeof buffer, "%d", model.lapsLeft);
        value = buffer;
    } else if (!model.trapTotalText.empty()) {
        label = &labels_[TRAP_TOTAL];
        value = model.trapTotalText.c_str();
    }
    float bottom = top;
    const float cx = ui.screen.x * 0.5f;
    if (label != nullptr) {
        const float w = ui.Px(MODE_PANEL_HALF_WIDTH * 2.0f), h = ui.Px(96);
        ui.Panel({cx - w * 0.5f, top}, {cx + w * 0.5f, top + h},
                 model.clockWarning ? Color{0.55f, 0.08f, 0.08f, 0.85f} : UiPalette::PANEL);
        ui.Text(ui.Px(18), {cx, top + ui.Px(18)}, {0.5f, 0.5f}, UiPalette::TEXT_DIM, label->c_str());
        // The red panel is the warning; the figures stay white so they read on it.
        ui.Text(ui.Px(54), {cx, top + ui.Px(60)}, {0.5f, 0.5f}, UiPalette::TEXT, value,
                model.clockWarning ? Flash() : 1.0f);
        // Each block moves `bottom` down past itself, so a later one takes the place of any that
        // is absent.
        bottom = top + h;
        if (!model.dangerName.empty()) {
            // This overwrites the buffer that `value` may point into, so it must come after the
            // value has been drawn.
            std::snprintf(buffer, sizeof buffer, "%s: ", labels_[IN_DANGER].c_str());
            const Vector2 a = ui.Measure(ui.Px(20), buffer),
                          b = ui.Measure(ui.Px(20), model.dangerName.c_str());
            // The two parts differ in colour and are drawn separately, but the row is centred as a
            // whole: both widths plus 14 units of padding at each side.
            const float rowW = a.x + b.x + ui.Px(28), rowTop = bottom + ui.Px(6);
            ui.Panel({cx - rowW * 0.5f, rowTop}, {cx + rowW * 0.5f, rowTop + ui.Px(32)},
                     Color{0.07f, 0.09f, 0.15f, 0.7f});
            ui.Text(ui.Px(20), {cx - rowW * 0.5f + ui.Px(14), rowTop + ui.Px(16)}, {0.0f, 0.5f},
                    UiPalette::TEXT_DIM, buffer);
            ui.Text(ui.Px(20), {cx - rowW * 0.5f + ui.Px(14) + a.x, rowTop + ui.Px(16)}, {0.0f, 0.5f},
                    UiPalette::BAD, model.dangerName.c_str());
            bottom = rowTop + ui.Px(32);
        }
    }
    // Independent of the read-out above: it shows even when no mode panel was drawn, and then
    // starts just under `top`. Its background swings between 0.35 + 0.5 = 0.85 and 0.35 + 0.175 =
    // 0.525 alpha, while the words stay solid.
    if (model.lastPlaceWarning) {
        const std::string& warning = labels_[LAST_PLACE];
        const float px = ui.Px(26);
        const Vector2 size = ui.Measure(px, warning.c_str());
        const float rowTop = bottom + ui.Px(8);
        ui.Panel({cx - size.x * 0.5f - ui.Px(18), rowTop},
                 {cx + size.x * 0.5f + ui.Px(18), rowTop + ui.Px(42)},
                 Color{0.75f, 0.10f, 0.10f, 0.35f + 0.5f * Flash()});
        ui.Text(px, {cx, rowTop + ui.Px(21)}, {0.5f, 0.5f}, UiPalette::TEXT, warning.c_str());
        bottom = rowTop + ui.Px(42);
    }
    // The space reserved is twice the offset of the text's centre, 96 for 48 and 80 for 40, so the
    // line sits in the middle of its own strip.
    if (!model.gateText.empty() && model.gateAlpha > 0.0f) {
        const bool trap = race->_raceType == game::RaceType::SpeedTrap;
        ui.Text(ui.Px(trap ? 72 : 56), {cx, bottom + ui.Px(trap ? 48 : 40)}, {0.5f, 0.5f},
                trap ? UiPalette::COIN : UiPalette::GOOD, model.gateText.c_str(), model.gateAlpha);
        bottom += ui.Px(trap ? 96 : 80);
    }
    return bottom;
}

// Lays out and paints the whole overlay for a window of this size. The order of the blocks is also
// the stacking order. Touch values, button presses and the pending action are updated along the
// way, so it is meant to run once a frame.
void RaceHud::Draw(ImDrawList& list, int width, int height, const ViewSetup& view) {
    // Cleared before the early return below, so a HUD that goes away while a pad is pressed
    // doesn't leave the car steering or braking.
    touchSteer_ = 0.0f;
    touchHandBrake_ = false;
    game::RaceUI* model = game::RaceUI::instance;
    const game::RaceManager* race = game::RaceManager::instance;
    // Without a live model, or before the fonts are set, nothing is drawn and no input is read.
    if (model == nullptr || !model->IsActiveAndEnabled() || fonts_[0] == nullptr) return;
    RefreshLabels();
    Ui ui;
    ui.list = &list;
    ui.screen = {static_cast<float>(width), static_cast<float>(height)};
    // The same scaling as a canvas made for 1280x720 that matches width and height halfway.
    ui.scale = std::sqrt(ui.screen.x / 1280.0f * ui.screen.y / 720.0f);
    for (int i = 0; i < 3; ++i) ui.fonts[i] = fonts_[i];
    const float m = ui.Px(20);
    char buffer[64];

    using Panel = game::RaceUI::Panel;
    bool racing = model->panel == Panel::Race || model->panel == Panel::StartingGrid;
    if (racing && model->racePanelChildrenVisible) {
        // Repeats the arithmetic of the standings panel drawn further down and must change with
        // it. Six rows at scale 1 end at 20 + 124 + 156 + 12 = 312.
        const float standingsBottom =
            m + ui.Px(124) + ui.Px(26) * static_cast<float>(model->standings.size()) + ui.Px(12);
        const Vector2 count = ui.screen * 0.5f;
        // Top-centre between the corner panels; a narrow window (4:3) has no room there beside the view
        // switch and the pause button, so it goes under the top row.
        const float buttonsLeft = ui.screen.x - m - ui.Px(270) - ui.Px(162);
        // At 1280x720 the panel's right edge is 640 + 165 = 805 and the buttons start at 828, so
        // it stays at the top. At 960x720 the edge is about 623 against 569, and it moves down.
        const float modeTop = count.x + ui.Px(MODE_PANEL_HALF_WIDTH) > buttonsLeft ? m + ui.Px(120) : m;
        // In order: standings corner, clock and buttons corner, speed panel, mode read-out,
        // countdown. The countdown's box must stay last, because the call below leaves it out by
        // passing a count of 4 instead of 5.
        const float keepClear[][4] = {
            {0, 0, m + ui.Px(250), standingsBottom},
            {ui.screen.x - m - ui.Px(270) - ui.Px(160), 0, ui.screen.x, m + ui.Px(112)},
            {count.x - ui.Px(120), ui.screen.y - m - ui.Px(100), count.x + ui.Px(120), ui.screen.y},
            // The mode's read-out, top-centre.
            {count.x - ui.Px(170), 0, count.x + ui.Px(170), modeTop + ui.Px(150)},
            // The countdown, while it shows.
            {count.x - ui.Px(200), ui.screen.y * 0.27f - ui.Px(90), count.x + ui.Px(200),
             ui.screen.y * 0.27f + ui.Px(90)},
        };
        // Comes before every panel so that anything overlapping is painted over the markers.
        DrawMarkers(ui, view, keepClear, model->countdownText.empty() ? 4 : 5);
        // Null until the race and its player object exist; the lap count and the touch pads below
        // depend on it.
        const game::Statistics* stats = race != nullptr && race->playerClone != nullptr
                                            ? race->playerClone->GetComponent<game::Statistics>()
                                            : nullptr;

        // Top-left: position, lap, and the running order under them.
        Vector2 tl{m, m};
        ui.Panel(tl, tl + Vector2{ui.Px(250), ui.Px(112)});
        ui.Text(ui.Px(18), tl + Vector2{ui.Px(18), ui.Px(12)}, {0, 0}, UiPalette::TEXT_DIM,
                labels_[POSITION].c_str());
        ui.Text(ui.Px(58), tl + Vector2{ui.Px(18), ui.Px(36)}, {0, 0}, UiPalette::TEXT,
                model->positionText.c_str());
        ui.Text(ui.Px(18), tl + Vector2{ui.Px(150), ui.Px(12)}, {0, 0}, UiPalette::TEXT_DIM,
                labels_[LAP].c_str());
        // The lap shown stays within the race: in a race of 3, a lap of 0 reads 1/3 and a lap of 4
        // reads 3/3. The inner max keeps the clamp's upper bound from falling below its lower one
        // when totalLaps is 0.
        if (stats != nullptr && race != nullptr) {
            std::snprintf(buffer, sizeof buffer, "%d/%d",
                          std::clamp(stats->lap, 1, std::max(1, race->totalLaps)), race->totalLaps);
            ui.Text(ui.Px(36), tl + Vector2{ui.Px(150), ui.Px(44)}, {0, 0}, UiPalette::TEXT, buffer);
        }
        // Starts 12 units below the 112-unit panel above it, and then moves down one row height
        // per racer.
        float rowY = tl.y + ui.Px(124);
        const float rowH = ui.Px(26);
        if (!model->standings.empty()) {
            ui.Panel(
                {tl.x, rowY},
                {tl.x + ui.Px(250), rowY + rowH * static_cast<float>(model->standings.size()) + ui.Px(12)},
                Color{0.07f, 0.09f, 0.15f, 0.6f});
            rowY += ui.Px(6);
            for (const auto& row : model->standings) {
                // Being out takes precedence over being the player, so the player's own name turns
                // red too; the highlight behind the row still marks it.
                Color c = row.out ? UiPalette::BAD : row.player ? UiPalette::ACCENT : UiPalette::TEXT;
                if (row.player)
                    list.AddRectFilled(ImVec2(tl.x + ui.Px(4), rowY), ImVec2(tl.x + ui.Px(246), rowY + rowH),
                                       U32({1.0f, 0.55f, 0.12f, 0.22f}), ui.Px(6));
                std::snprintf(buffer, sizeof buffer, "%d", row.position);
                // Positions are aligned on their right edge and names on their left, so one- and
                // two-digit places line up on either side of the gap.
                ui.Text(ui.Px(18), {tl.x + ui.Px(30), rowY + rowH * 0.5f}, {1.0f, 0.5f}, UiPalette::TEXT_DIM,
                        buffer);
                ui.Text(ui.Px(18), {tl.x + ui.Px(42), rowY + rowH * 0.5f}, {0.0f, 0.5f}, c, row.name.c_str());
                if (!row.score.empty())
                    ui.Text(ui.Px(18), {tl.x + ui.Px(236), rowY + rowH * 0.5f}, {1.0f, 0.5f}, UiPalette::COIN,
                            row.score.c_str());
                rowY += rowH;
            }
        }

        // Top-right: total time, this lap, best lap.
        // A mode that counts down shows its clock in the middle instead of lap times that mean nothing
        // there (its lap timer is the countdown).
        const bool lapClock = model->clock == game::RaceUI::Clock::Lap;
        Vector2 tr{ui.screen.x - m - ui.Px(270), m};
        ui.Panel(tr, tr + Vector2{ui.Px(270), ui.Px(lapClock ? 112 : 64)});
        struct TimeRow {
            const std::string* label;
            const std::string* value;
            Color color;
        };
        // Holds pointers into the labels and the model, not copies; they are used only within this
        // block.
        const TimeRow rows[] = {{&labels_[TIME], &model->totalTimeText, UiPalette::TEXT},
                                {&labels_[LAP], &model->currentLapTimeText, UiPalette::TEXT},
                                {&labels_[BEST], &model->bestLapText, UiPalette::COIN}};
        // Counts the rows actually drawn, so that skipped ones leave no gap.
        int shown = 0;
        for (const TimeRow& row : rows) {
            // Outside lap timing only the total time remains. Comparing addresses works because
            // the loop variable is a reference into the array; with a copy it would never match
            // the first row.
            if (!lapClock && &row != &rows[0]) continue;
            float y = tr.y + ui.Px(20) + ui.Px(32) * static_cast<float>(shown++);
            const char* value = row.value->empty() ? "--:--:--" : row.value->c_str();
            // A long label ("MEJOR VUELTA") is made smaller to stop short of its time.
            const float room = ui.Px(254 - 16 - 10) - ui.Measure(ui.Px(26), value).x;
            const float labelPx =
                ui.Px(18) * UiLayout::ShrinkToFit({ui.Measure(ui.Px(18), row.label->c_str()).x, 0.0f},
                                                  {room, 0.0f}, MIN_LABEL_SHRINK);
            ui.Text(labelPx, {tr.x + ui.Px(16), y + ui.Px(12)}, {0, 0.5f}, UiPalette::TEXT_DIM,
                    row.label->c_str());
            ui.Text(ui.Px(26), {tr.x + ui.Px(254), y + ui.Px(12)}, {1.0f, 0.5f}, row.color, value);
        }
        // Drawn even when the mode has nothing to show, because the race message further down is
        // placed from the y it returns.
        const float modeBottom = DrawModePanel(ui, *model, modeTop);
        // The view switch (chase / driver's eye), left of the race screen's pause button; Tab does the same.
        Vector2 viewCenter{tr.x - ui.Px(122), m + ui.Px(36)};
        // Button comes first in the condition so that it is drawn and its press tracked even in
        // the frame Tab goes down. The action is only noted here and waits for TakeAction.
        if (Button(ui, 4, viewCenter, {ui.Px(64), ui.Px(64)}) ||
            engine::Input::GetKeyDown(engine::KeyCode::Tab))
            action_ = Action::SwitchView;
        // A camera made of plain shapes: the body, the raised part on top, and then the lens as
        // two circles.
        list.AddRectFilled(ImVec2(viewCenter.x - ui.Px(16), viewCenter.y - ui.Px(10)),
                           ImVec2(viewCenter.x + ui.Px(16), viewCenter.y + ui.Px(12)), U32(UiPalette::TEXT),
                           ui.Px(4));
        list.AddRectFilled(ImVec2(viewCenter.x - ui.Px(6), viewCenter.y - ui.Px(16)),
                           ImVec2(viewCenter.x + ui.Px(6), viewCenter.y - ui.Px(10)), U32(UiPalette::TEXT),
                           ui.Px(2));
        // Uses the button's resting face colour, so this circle looks like a ring cut out of the
        // body around the lens.
        list.AddCircleFilled(ImVec2(viewCenter.x, viewCenter.y + ui.Px(1)), ui.Px(7),
                             U32({0.20f, 0.25f, 0.38f, 1.0f}), 16);
        list.AddCircleFilled(ImVec2(viewCenter.x, viewCenter.y + ui.Px(1)), ui.Px(4), U32(UiPalette::TEXT),
                             12);

        // The touch scheme (the default) puts its controls on the screen; tilt and joystick do not.
        const bool playerDrives =
            race != nullptr && race->playerClone != nullptr && stats != nullptr && !stats->finishedRace;
        // The fallback value makes touch the scheme when no preference is stored. Once the player
        // has finished, the pads disappear and the touch values stay at the neutral ones set at
        // the start.
        if (playerDrives && engine::Prefs::GetInt(TYPE_CONTROL_KEY, TOUCH_CONTROLS) == TOUCH_CONTROLS)
            DrawTouchControls(ui, TutorialLayoutShown());

        // Bottom-centre: speed.
        int kmh = std::atoi(model->speedText.c_str());
        // The model supplies the speed as text; text that doesn't begin with a number reads as 0,
        // and a negative speed is shown as 0 as well.
        std::snprintf(buffer, sizeof buffer, "%d", std::max(0, kmh));
        Vector2 speedCenter{ui.screen.x * 0.5f, ui.screen.y - m - ui.Px(50)};
        ui.Panel(speedCenter - Vector2{ui.Px(120), ui.Px(50)}, speedCenter + Vector2{ui.Px(120), ui.Px(50)});
        // The figure ends at +30 and the unit starts at +40, so the unit stays put as the number
        // of digits changes.
        ui.Text(ui.Px(64), {speedCenter.x + ui.Px(30), speedCenter.y + ui.Px(4)}, {1.0f, 0.5f},
                UiPalette::TEXT, buffer);
        ui.Text(ui.Px(22), {speedCenter.x + ui.Px(40), speedCenter.y + ui.Px(14)}, {0.0f, 0.5f},
                UiPalette::TEXT_DIM, "km/h");

        // Penalty sign under the speed panel's top edge, wrong way and race messages above the middle.
        if (PlayerCarPenalised()) {
            const std::string& penalty = labels_[PENALTY];
            // The sign is sized from its translated text, with 16 units to spare on either side.
            Vector2 size = ui.Measure(ui.Px(24), penalty.c_str());
            Vector2 c{speedCenter.x, speedCenter.y - ui.Px(78)};
            ui.Panel(c - Vector2{size.x * 0.5f + ui.Px(16), ui.Px(20)},
                     c + Vector2{size.x * 0.5f + ui.Px(16), ui.Px(20)}, UiPalette::BAD);
            ui.Text(ui.Px(24), c, {0.5f, 0.5f}, UiPalette::TEXT, penalty.c_str());
        }
        if (model->wrongWay) {
            const std::string& wrong = labels_[WRONG_WAY];
            ui.Text(ui.Px(48), {ui.screen.x * 0.5f, ui.screen.y * 0.3f}, {0.5f, 0.5f}, UiPalette::BAD,
                    wrong.c_str());
        }
        // A gate's gain has its own big read-out; the race message repeating it would only double it.
        const bool gateShown = !model->gateText.empty() && model->gateAlpha > 0.0f;
        // Hangs 30 units below whatever the mode panel drew last, so it moves down as that stack
        // grows.
        if (!model->raceInfoText.empty() && model->raceInfoAlpha > 0.0f && !gateShown)
            ui.Text(ui.Px(34), {ui.screen.x * 0.5f, modeBottom + ui.Px(30)}, {0.5f, 0.5f},
                    model->raceInfoColor, model->raceInfoText.c_str(), model->raceInfoAlpha);
        if (!model->countdownText.empty()) {
            // The model's literal "GO!" acts as the signal for the start, and the cached
            // translation is what gets drawn. If the model's text changed, this test would fail
            // and the raw text would appear in the ordinary colour.
            bool go = model->countdownText == "GO!";
            const std::string& text = go ? labels_[GO] : model->countdownText;
            ui.Text(ui.Px(150), {ui.screen.x * 0.5f, ui.screen.y * 0.27f}, {0.5f, 0.5f},
                    go ? UiPalette::GOOD : UiPalette::TEXT, text.c_str());
        }
    }
}

// True while the tutorial's touch rig is active along with its parents. A scene without the
// tutorial, or a tutorial without that rig, gets the plain pads.
bool RaceHud::TutorialLayoutShown() {
    if (!engine::SceneManager::HasActive()) return false;
    const auto* tutorial =
        engine::SceneManager::Active().FindComponent<game::NewControlTutorialManager>(true);
    return tutorial != nullptr && tutorial->rigTouchTutorial != nullptr &&
           tutorial->rigTouchTutorial->ActiveInHierarchy();
}

// Reading clears the action, so one click or Tab press leads to one switch. If several come in
// before it is taken, they count as one.
RaceHud::Action RaceHud::TakeAction() {
    Action a = action_;
    action_ = Action::None;
    return a;
}

// Kept apart from Draw, which only records the wish, so the caller decides when the camera
// changes. Does nothing when no scene is active or the scene has no ChangeCamera.
void RaceHud::Apply(Action action) {
    if (action != Action::SwitchView || !engine::SceneManager::HasActive()) return;
    if (auto* change = engine::SceneManager::Active().FindComponent<game::ChangeCamera>()) change->Toggle();
}

}  // namespace frontend

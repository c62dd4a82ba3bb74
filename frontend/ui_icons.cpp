/*
 * Chooses a vector icon from words in a sprite's name and paints it with ImGui draw-list shapes.
 * IconForSprite returns the icon or None, and DrawIcon turns that value into circles, lines and
 * polygons. Shapes are mostly placed as fractions of r, half the rectangle's shorter side, around
 * its centre, so they keep their proportions at different sizes. Later shapes cover earlier ones,
 * so the order of calls within an icon matters, and y grows downwards. Colours pass through Col,
 * which settles between the icon's own colour and the image's tint; no state is kept between
 * calls.
 */
#include "frontend/ui_icons.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "frontend/ui_palette.h"

namespace frontend {

using engine::Color;

namespace {

using engine::Mathf::PI;

// Only the haystack is lowered, so needles must be written in lower case: "BtnPlay" contains
// "play" from index 3. An empty needle matches everything. The cast to unsigned char is needed
// because std::tolower is undefined for negative values.
bool Contains(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < needle.size() && match; ++j)
            match = std::tolower(static_cast<unsigned char>(haystack[i + j])) == needle[j];
        if (match) return true;
    }
    return false;
}

// White stands for "no tint", with a small tolerance. Alpha is not looked at, so a
// half-transparent white image keeps the icon's own colours and merely fades them.
bool IsWhite(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// The icon's own colour, unless the image asks for another one; the image's alpha always applies.
ImU32 Col(Color own, Color tint, float shade = 1.0f) {
    // A tint replaces the colour instead of multiplying it, so parts that differ only in their own
    // colour become one flat colour; parts drawn with another `shade` still stand out.
    Color c = IsWhite(tint) ? own : tint;
    // A shade above 1 may push a channel past 1, which ImGui's conversion clamps: 0.9 * 1.25 =
    // 1.125 ends up as full intensity. Alpha is not shaded.
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r * shade, c.g * shade, c.b * shade, own.a * tint.a));
}

void Star(ImDrawList& list, ImVec2 c, float outer, ImU32 color) {
    // A star is not convex: a fan of triangles from its centre fills it.
    std::array<ImVec2, 10> points;
    // Even points are the tips and odd points the notches at 45% of the radius, 36 degrees apart.
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? outer : outer * 0.45f;
        // Starting at -90 degrees puts the first tip straight up, as y grows downwards.
        float a = -PI * 0.5f + static_cast<float>(i) * PI / 5.0f;
        points[static_cast<std::size_t>(i)] = ImVec2(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    // The modulo closes the outline: the last triangle joins points 9 and 0.
    for (int i = 0; i < 10; ++i)
        list.AddTriangleFilled(c, points[static_cast<std::size_t>(i)],
                               points[static_cast<std::size_t>((i + 1) % 10)], color);
}

}  // namespace

// Panel words win over icon words wherever they stand in the name, so "coin_panel" gives None.
// After that the first matching rule in the table decides, not the first word in the name.
UiIcon IconForSprite(std::string_view s) {
    if (s.empty()) return UiIcon::None;
    // Panels and backgrounds first: "background" would otherwise read as "back".
    for (std::string_view panel : {"background", "panel", "frame", "bg", "bar", "fill", "shadow", "window"})
        if (Contains(s, panel)) return UiIcon::None;
    struct Rule {
        std::string_view word;
        UiIcon icon;
    };
    // The order is part of the logic. "hard" stands before "coin" so that "hard_coin" becomes
    // HardCoin, and "checker" before "check" so that it becomes a flag and not a tick. Words also
    // match inside longer ones, so a new word must go above any shorter one it contains.
    static constexpr Rule RULES[] = {
        {"hard", UiIcon::HardCoin}, {"gem", UiIcon::HardCoin},     {"diamond", UiIcon::HardCoin},
        {"coin", UiIcon::Coin},     {"money", UiIcon::Coin},       {"cash", UiIcon::Coin},
        {"star", UiIcon::Star},     {"gas", UiIcon::Gas},          {"fuel", UiIcon::Gas},
        {"lock", UiIcon::Lock},     {"pause", UiIcon::Pause},      {"play", UiIcon::Play},
        {"next", UiIcon::Play},     {"forward", UiIcon::Play},     {"back", UiIcon::Back},
        {"prev", UiIcon::Back},     {"close", UiIcon::Close},      {"cross", UiIcon::Close},
        {"exit", UiIcon::Close},    {"setting", UiIcon::Settings}, {"option", UiIcon::Settings},
        {"gear", UiIcon::Settings}, {"trophy", UiIcon::Trophy},    {"cup", UiIcon::Trophy},
        {"podium", UiIcon::Trophy}, {"medal", UiIcon::Trophy},     {"video", UiIcon::Video},
        {"film", UiIcon::Video},    {"level", UiIcon::Level},      {"xp", UiIcon::Level},
        {"flag", UiIcon::Flag},     {"finish", UiIcon::Flag},      {"checker", UiIcon::Flag},
        {"check", UiIcon::Check},   {"tick", UiIcon::Check},       {"home", UiIcon::Home},
        {"menu", UiIcon::Home},     {"sound", UiIcon::Sound},      {"music", UiIcon::Sound},
        {"volume", UiIcon::Sound},  {"car", UiIcon::Car},          {"circle", UiIcon::Circle},
        {"dot", UiIcon::Circle},    {"speed", UiIcon::Speed},      {"brake", UiIcon::Brakes},
        {"accel", UiIcon::Accel},   {"arrowdown", UiIcon::Down},   {"arrowup", UiIcon::Up},
        {"camera", UiIcon::Camera},
    };
    for (const Rule& rule : RULES)
        if (Contains(s, rule.word)) return rule.icon;
    return UiIcon::None;
}

void DrawIcon(ImDrawList& list, UiIcon icon, const engine::Rect& rect, Color tint, float uiScale) {
    // The shorter side keeps the icon undistorted and inside the rectangle: 100 x 40 gives size 40
    // and r = 20, centred at (50, 20) from the corner.
    float size = std::min(rect.width, rect.height);
    ImVec2 c(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    float r = size * 0.5f;
    // Strokes are 9% of the size, but at least 1.5 pixels so small icons stay legible: size 100
    // gives 9, and the floor takes over below about 17. The factors applied further down come
    // after this floor.
    float line = std::max(1.5f, size * 0.09f);
    // Follows the tint like the other colours, so it is the text colour only on an untinted image.
    ImU32 white = Col(UiPalette::TEXT, tint);
    (void)uiScale;
    switch (icon) {
        case UiIcon::Coin:
            // The smaller bright disc leaves a dark rim 18% of r wide, and the ring goes on top of
            // both.
            list.AddCircleFilled(c, r, Col(UiPalette::COIN_DARK, tint), 32);
            list.AddCircleFilled(c, r * 0.82f, Col(UiPalette::COIN, tint), 32);
            list.AddCircle(c, r * 0.56f, Col(UiPalette::COIN_DARK, tint), 32, line * 0.8f);
            break;
        case UiIcon::HardCoin: {
            // A kite whose side points sit a little above the centre, giving a short crown and a
            // long lower point.
            ImVec2 top(c.x, c.y - r), right(c.x + r * 0.8f, c.y - r * 0.15f), bottom(c.x, c.y + r),
                left(c.x - r * 0.8f, c.y - r * 0.15f);
            list.AddQuadFilled(top, right, bottom, left, Col(UiPalette::HARD_COIN, tint));
            // A lighter facet over the right half of the crown; the darker outline is drawn last
            // so the facet cannot cover it.
            list.AddTriangleFilled(top, right, ImVec2(c.x, c.y - r * 0.15f),
                                   Col(UiPalette::HARD_COIN, tint, 1.25f));
            list.AddQuad(top, right, bottom, left, Col(UiPalette::HARD_COIN, tint, 0.6f), line * 0.6f);
            break;
        }
        case UiIcon::Star:
            Star(list, c, r, Col(UiPalette::COIN, tint));
            break;
        case UiIcon::Gas: {
            ImVec2 a(c.x - r * 0.55f, c.y - r * 0.6f), b(c.x + r * 0.45f, c.y + r * 0.9f);
            list.AddRectFilled(a, b, Col(UiPalette::BAD, tint), r * 0.15f);
            // Reaches down to -0.55 r while the body begins at -0.6 r, so the two overlap and no
            // gap shows.
            list.AddRectFilled(ImVec2(c.x + r * 0.15f, c.y - r * 0.95f),
                               ImVec2(c.x + r * 0.6f, c.y - r * 0.55f), Col(UiPalette::BAD, tint, 0.75f),
                               r * 0.08f);
            list.AddLine(ImVec2(a.x + r * 0.2f, a.y + r * 0.3f), ImVec2(b.x - r * 0.2f, b.y - r * 0.3f),
                         white, line * 0.8f);
            break;
        }
        case UiIcon::Lock: {
            list.AddRectFilled(ImVec2(c.x - r * 0.6f, c.y - r * 0.1f),
                               ImVec2(c.x + r * 0.6f, c.y + r * 0.85f), Col(UiPalette::COIN, tint),
                               r * 0.15f);
            // With y pointing down, the angles from PI to 2 PI trace the upper half of the circle.
            list.PathArcTo(ImVec2(c.x, c.y - r * 0.15f), r * 0.38f, PI, 2.0f * PI, 12);
            // Flags of 0 leave the path open; a closed one would also draw a line between the
            // arc's ends. PathStroke clears the path, so nothing carries over to the next shape.
            list.PathStroke(Col(UiPalette::COIN, tint), 0, line * 1.2f);
            break;
        }
        case UiIcon::Pause:
            list.AddRectFilled(ImVec2(c.x - r * 0.5f, c.y - r * 0.6f),
                               ImVec2(c.x - r * 0.15f, c.y + r * 0.6f), white, r * 0.08f);
            list.AddRectFilled(ImVec2(c.x + r * 0.15f, c.y - r * 0.6f),
                               ImVec2(c.x + r * 0.5f, c.y + r * 0.6f), white, r * 0.08f);
            break;
        case UiIcon::Play:
            // The tip reaches 0.6 r but the back edge only 0.4 r, which keeps the triangle's
            // centre of mass close to the icon's centre. Back is the same shape with x mirrored.
            list.AddTriangleFilled(ImVec2(c.x - r * 0.4f, c.y - r * 0.6f), ImVec2(c.x + r * 0.6f, c.y),
                                   ImVec2(c.x - r * 0.4f, c.y + r * 0.6f), white);
            break;
        case UiIcon::Back:
            list.AddTriangleFilled(ImVec2(c.x + r * 0.4f, c.y - r * 0.6f), ImVec2(c.x - r * 0.6f, c.y),
                                   ImVec2(c.x + r * 0.4f, c.y + r * 0.6f), white);
            break;
        case UiIcon::Close:
            list.AddLine(ImVec2(c.x - r * 0.5f, c.y - r * 0.5f), ImVec2(c.x + r * 0.5f, c.y + r * 0.5f),
                         white, line * 1.4f);
            list.AddLine(ImVec2(c.x + r * 0.5f, c.y - r * 0.5f), ImVec2(c.x - r * 0.5f, c.y + r * 0.5f),
                         white, line * 1.4f);
            break;
        case UiIcon::Settings:
            // Eight spokes, 45 degrees apart, run from the centre to 0.9 r. The disc drawn after
            // them covers the inner 0.62 r, so just the ends remain as teeth.
            for (int i = 0; i < 8; ++i) {
                float a = static_cast<float>(i) * PI / 4.0f;
                list.AddLine(c, ImVec2(c.x + std::cos(a) * r * 0.9f, c.y + std::sin(a) * r * 0.9f), white,
                             line * 2.0f);
            }
            list.AddCircleFilled(c, r * 0.62f, white, 24);
            // The hole is painted in the panel colour, not cut out. Passing white as the tint
            // keeps that colour whatever the image asks for.
            list.AddCircleFilled(c, r * 0.28f, Col(UiPalette::PANEL, Color::White()), 16);
            break;
        case UiIcon::Trophy:
            // Rounding the bottom corners alone makes the bowl. The stem starts 0.05 r inside it,
            // and the base begins exactly where the stem ends.
            list.AddRectFilled(ImVec2(c.x - r * 0.55f, c.y - r * 0.8f),
                               ImVec2(c.x + r * 0.55f, c.y - r * 0.05f), Col(UiPalette::COIN, tint), r * 0.4f,
                               ImDrawFlags_RoundCornersBottom);
            list.AddRectFilled(ImVec2(c.x - r * 0.12f, c.y - r * 0.1f),
                               ImVec2(c.x + r * 0.12f, c.y + r * 0.5f), Col(UiPalette::COIN_DARK, tint));
            list.AddRectFilled(ImVec2(c.x - r * 0.45f, c.y + r * 0.5f),
                               ImVec2(c.x + r * 0.45f, c.y + r * 0.8f), Col(UiPalette::COIN_DARK, tint),
                               r * 0.08f);
            break;
        case UiIcon::Car: {
            ImU32 body = Col(UiPalette::ACCENT, tint);
            list.AddRectFilled(ImVec2(c.x - r * 0.9f, c.y - r * 0.1f), ImVec2(c.x + r * 0.9f, c.y + r * 0.4f),
                               body, r * 0.15f);
            // The cabin's lower edge lies on the body's top edge at -0.1 r and shares its colour,
            // so the two read as one outline.
            list.AddQuadFilled(
                ImVec2(c.x - r * 0.45f, c.y - r * 0.45f), ImVec2(c.x + r * 0.3f, c.y - r * 0.45f),
                ImVec2(c.x + r * 0.55f, c.y - r * 0.1f), ImVec2(c.x - r * 0.65f, c.y - r * 0.1f), body);
            // Tyres ignore the tint and stay dark, and are drawn last to sit over the body.
            ImU32 tyre = Col(Color{0.12f, 0.12f, 0.14f, 1.0f}, Color::White());
            list.AddCircleFilled(ImVec2(c.x - r * 0.5f, c.y + r * 0.42f), r * 0.22f, tyre, 16);
            list.AddCircleFilled(ImVec2(c.x + r * 0.5f, c.y + r * 0.42f), r * 0.22f, tyre, 16);
            break;
        }
        case UiIcon::Video:
            list.AddRectFilled(ImVec2(c.x - r * 0.9f, c.y - r * 0.55f),
                               ImVec2(c.x + r * 0.9f, c.y + r * 0.55f), Col(UiPalette::GOOD, tint), r * 0.2f);
            list.AddTriangleFilled(ImVec2(c.x - r * 0.25f, c.y - r * 0.3f), ImVec2(c.x + r * 0.35f, c.y),
                                   ImVec2(c.x - r * 0.25f, c.y + r * 0.3f), white);
            break;
        case UiIcon::Level:
            // The Ngon calls take an exact number of sides, which gives a hexagon with a thinner
            // one inside it.
            list.AddNgonFilled(c, r, Col(UiPalette::ACCENT, tint), 6);
            list.AddNgon(c, r * 0.78f, white, 6, line * 0.6f);
            break;
        case UiIcon::Flag: {
            // Five columns of 0.4 r fill the full width of 2 r, and four rows run from -0.8 r to
            // 0.8 r. Cells whose x + y is even are light, so neighbours always differ.
            float cell = r * 0.4f;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x) {
                    ImVec2 a(c.x - r + static_cast<float>(x) * cell,
                             c.y - r * 0.8f + static_cast<float>(y) * cell);
                    list.AddRectFilled(
                        a, ImVec2(a.x + cell, a.y + cell),
                        (x + y) % 2 == 0 ? white : Col(Color{0.1f, 0.1f, 0.1f, 1.0f}, Color::White()));
                }
            break;
        }
        case UiIcon::Check:
            // Both strokes share the point (-0.15 r, 0.45 r), the corner of the tick.
            list.AddLine(ImVec2(c.x - r * 0.55f, c.y), ImVec2(c.x - r * 0.15f, c.y + r * 0.45f),
                         Col(UiPalette::GOOD, tint), line * 1.6f);
            list.AddLine(ImVec2(c.x - r * 0.15f, c.y + r * 0.45f), ImVec2(c.x + r * 0.6f, c.y - r * 0.5f),
                         Col(UiPalette::GOOD, tint), line * 1.6f);
            break;
        case UiIcon::Home:
            // The roof's base and the top of the walls both lie on the centre line; the roof is
            // wider, which leaves eaves on either side.
            list.AddTriangleFilled(ImVec2(c.x, c.y - r * 0.8f), ImVec2(c.x + r * 0.8f, c.y),
                                   ImVec2(c.x - r * 0.8f, c.y), white);
            list.AddRectFilled(ImVec2(c.x - r * 0.55f, c.y), ImVec2(c.x + r * 0.55f, c.y + r * 0.7f), white);
            break;
        case UiIcon::Sound:
            list.AddQuadFilled(ImVec2(c.x - r * 0.7f, c.y - r * 0.25f),
                               ImVec2(c.x - r * 0.1f, c.y - r * 0.7f), ImVec2(c.x - r * 0.1f, c.y + r * 0.7f),
                               ImVec2(c.x - r * 0.7f, c.y + r * 0.25f), white);
            // The sound wave is an arc from -54 to +54 degrees around the middle of the cone's
            // wide end.
            list.PathArcTo(ImVec2(c.x - r * 0.1f, c.y), r * 0.6f, -PI * 0.3f, PI * 0.3f, 10);
            list.PathStroke(white, 0, line);
            break;
        case UiIcon::Circle:
            list.AddCircleFilled(c, r, Col(UiPalette::TEXT, tint), 32);
            break;
        case UiIcon::Speed:  // a gauge with its needle well over
            // Sweeps from 153 to 387 degrees, over the top, leaving the dial open at the bottom.
            // The end angle goes past 2 PI so that it stays larger than the start.
            list.PathArcTo(ImVec2(c.x, c.y + r * 0.2f), r * 0.8f, PI * 0.85f, PI * 2.15f, 24);
            list.PathStroke(white, 0, line * 1.3f);
            list.AddLine(ImVec2(c.x, c.y + r * 0.2f), ImVec2(c.x + r * 0.5f, c.y - r * 0.35f),
                         Col(UiPalette::COIN, tint), line * 1.3f);
            // The hub comes last to cover the root of the needle.
            list.AddCircleFilled(ImVec2(c.x, c.y + r * 0.2f), r * 0.14f, white, 12);
            break;
        case UiIcon::Brakes:  // a disc and its calliper
            list.AddCircle(c, r * 0.8f, white, 32, line * 1.3f);
            list.AddCircleFilled(c, r * 0.25f, white, 16);
            // Drawn after the ring so that it covers part of its right edge.
            list.AddRectFilled(ImVec2(c.x + r * 0.45f, c.y - r * 0.55f),
                               ImVec2(c.x + r * 0.95f, c.y + r * 0.1f), Col(UiPalette::BAD, tint), r * 0.12f);
            break;
        case UiIcon::Accel:  // two chevrons forward
            // Each value is the left end of a chevron 0.45 r deep, so they span -0.45 r to 0 and
            // 0.15 r to 0.6 r.
            for (float dx : {-0.45f, 0.15f}) {
                list.AddLine(ImVec2(c.x + r * dx, c.y - r * 0.6f), ImVec2(c.x + r * (dx + 0.45f), c.y), white,
                             line * 1.5f);
                list.AddLine(ImVec2(c.x + r * (dx + 0.45f), c.y), ImVec2(c.x + r * dx, c.y + r * 0.6f), white,
                             line * 1.5f);
            }
            break;
        case UiIcon::Down:
            // Uses the rectangle's own edges instead of r, so the arrow stretches with it: 120 x
            // 40 gives an arrow 120 wide and 40 high. Up does the same the other way round.
            list.AddTriangleFilled(ImVec2(rect.x, rect.y), ImVec2(rect.XMax(), rect.y),
                                   ImVec2(c.x, rect.YMax()), white);
            break;
        case UiIcon::Up:
            list.AddTriangleFilled(ImVec2(rect.x, rect.YMax()), ImVec2(c.x, rect.y),
                                   ImVec2(rect.XMax(), rect.YMax()), white);
            break;
        case UiIcon::Camera:  // a body with its viewfinder on top and a lens
            list.AddRectFilled(ImVec2(c.x - r * 0.8f, c.y - r * 0.45f), ImVec2(c.x + r * 0.8f, c.y + r * 0.6f),
                               white, r * 0.2f);
            // Its lower edge meets the body's top edge at -0.45 r, so both join into one
            // silhouette.
            list.AddRectFilled(ImVec2(c.x - r * 0.3f, c.y - r * 0.8f), ImVec2(c.x + r * 0.3f, c.y - r * 0.45f),
                               white, r * 0.1f);
            // The lens is centred at 0.07 r because the body reaches further below the centre than
            // above it.
            list.AddCircleFilled(ImVec2(c.x, c.y + r * 0.07f), r * 0.35f, Col(Color{0.20f, 0.25f, 0.38f, 1.0f}, tint), 16);
            list.AddCircleFilled(ImVec2(c.x, c.y + r * 0.07f), r * 0.2f, white, 12);
            break;
        // Draws nothing, so the result of IconForSprite can be passed on without a check.
        case UiIcon::None:
            break;
    }
}

}  // namespace frontend

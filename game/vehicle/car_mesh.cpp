/*
 * Builds the car meshes from flat-coloured quads, triangles and boxes, with proportions taken from
 * a table of named body styles. A style gives its lengths as shares of the half length and its
 * heights as shares of the height, and `Frame` turns them into metres for one car. `Body` and
 * `Cockpit` both start with the lower body and the cabin corners, then add their own parts: a full
 * exterior, or only what the driver's seat needs. The helpers append to one mesh and keep no
 * state. The nose points along +z, the underside lies at y = 0, and x and z are centred on the
 * car.
 */
#include "game/vehicle/car_mesh.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/log.h"

namespace game::CarMesh {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// These colours are the same on every car; only the parts that are handed `paint` follow the car's
// own colour.
const Color GLASS{0.12f, 0.16f, 0.22f, 1.0f};
const Color TRIM{0.08f, 0.08f, 0.09f, 1.0f};
const Color INTERIOR{0.16f, 0.15f, 0.15f, 1.0f};
const Color HEADLIGHT{0.95f, 0.93f, 0.80f, 1.0f};
const Color TAIL_LIGHT{0.45f, 0.06f, 0.05f, 1.0f};
// Keep this even: the hub alternates light and dark by segment, and an odd count would put two
// light segments side by side where the circle closes.
constexpr int WHEEL_SEGMENTS = 12;
// Share of the half width left at the top of the body: the rest is the bevel down to the sides.
constexpr float TOP_WIDTH = 0.86f;
// Height of the bevel between the sides and the top, share of the body's height.
constexpr float BEVEL = 0.08f;


// clang-format off
//                       profile (rear tip .. nose)                                  cabin base  roof    width
//                                                                                   open wing scoop lights
const std::pair<const char*, BodyStyle> STYLES[] = {
    {"saloon", {{{{-1, 0.50f}, {-0.85f, 0.55f}, {-0.55f, 0.56f}, {0.3f, 0.56f}, {0.85f, 0.52f}, {1, 0.42f}}},
                -0.62f, 0.28f, -0.48f, 0.02f, 0.74f, false, 0.0f, false, false}},
    {"hatch", {{{{-1, 0.56f}, {-0.95f, 0.6f}, {-0.8f, 0.6f}, {0.25f, 0.57f}, {0.8f, 0.5f}, {1, 0.40f}}},
               -0.93f, 0.24f, -0.86f, -0.08f, 0.76f, false, 0.0f, false, false}},
    {"coupe", {{{{-1, 0.46f}, {-0.8f, 0.52f}, {-0.5f, 0.52f}, {0.25f, 0.5f}, {0.85f, 0.42f}, {1, 0.33f}}},
               -0.62f, 0.25f, -0.34f, -0.04f, 0.72f, false, 0.0f, false, false}},
    {"roadster", {{{{-1, 0.48f}, {-0.8f, 0.6f}, {-0.45f, 0.6f}, {0.2f, 0.58f}, {0.85f, 0.5f}, {1, 0.38f}}},
                  -0.45f, 0.2f, -0.38f, 0.02f, 0.8f, true, 0.0f, false, false}},
    {"rally", {{{{-1, 0.52f}, {-0.85f, 0.57f}, {-0.55f, 0.58f}, {0.3f, 0.58f}, {0.85f, 0.54f}, {1, 0.44f}}},
               -0.6f, 0.28f, -0.5f, 0.0f, 0.74f, false, 0.1f, false, true}},
    {"muscle", {{{{-1, 0.54f}, {-0.9f, 0.58f}, {-0.6f, 0.58f}, {0.05f, 0.6f}, {0.9f, 0.58f}, {1, 0.5f}}},
                -0.7f, 0.05f, -0.55f, -0.22f, 0.72f, false, 0.05f, true, false}},
    {"gt", {{{{-1, 0.46f}, {-0.85f, 0.5f}, {-0.55f, 0.5f}, {0.1f, 0.47f}, {0.85f, 0.38f}, {1, 0.3f}}},
            -0.62f, 0.12f, -0.42f, -0.12f, 0.7f, false, 0.2f, false, false}},
    {"hyper", {{{{-1, 0.5f}, {-0.85f, 0.52f}, {-0.3f, 0.5f}, {0.35f, 0.42f}, {0.85f, 0.3f}, {1, 0.22f}}},
               -0.36f, 0.45f, -0.2f, 0.1f, 0.62f, false, 0.3f, false, false}},
};
// clang-format on

// Where the body's parts go, in metres, for one car's size and style.
struct Frame {
    float w, h, l;  // half width, height, half length
    const BodyStyle& style;
    // Takes a position as a share of the half length, -1 at the tail and 1 at the nose, not
    // metres. A caller that has metres must divide by `l` first.
    float Top(float zShare) const { return ProfileHeight(style, zShare) * h; }
};

// The lower body: sides up to the bevel, the bevel, and the top along the profile, closed at both ends.
void AddLowerBody(Mesh& mesh, const Frame& f, Color paint) {
    // For a body 2 m wide and 1.5 m high, the flat top ends 0.86 m from the middle, and the bevel
    // falls 0.12 m from there to the sides at 1 m.
    const float wt = f.w * TOP_WIDTH;
    const float bevel = BEVEL * f.h;
    const auto& p = f.style.profile;
    // Each pair of neighbouring profile points gives one slice of the body, so six points make
    // five slices. Neighbouring slices share their edge coordinates, which leaves no gap between
    // them.
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const float z0 = p[i].x * f.l, z1 = p[i + 1].x * f.l;
        const float y0 = p[i].y * f.h, y1 = p[i + 1].y * f.h;
        for (float side : {-1.0f, 1.0f}) {
            mesh.AddQuad({side * f.w, 0, z0}, {side * f.w, 0, z1}, {side * f.w, y1 - bevel, z1},
                         {side * f.w, y0 - bevel, z0}, paint);
            mesh.AddQuad({side * f.w, y0 - bevel, z0}, {side * f.w, y1 - bevel, z1}, {side * wt, y1, z1},
                         {side * wt, y0, z0}, paint);
        }
        mesh.AddQuad({-wt, y0, z0}, {wt, y0, z0}, {wt, y1, z1}, {-wt, y1, z1}, paint);
    }
    // The slices are open tubes, so the first and last profile points each get an upright face: a
    // rectangle up to the bevel and a narrowing piece above it, matching the outline of the sides.
    for (const Vector2& end : {p.front(), p.back()}) {
        const float z = end.x * f.l, y = end.y * f.h;
        mesh.AddQuad({-f.w, 0, z}, {f.w, 0, z}, {f.w, y - bevel, z}, {-f.w, y - bevel, z}, paint);
        mesh.AddQuad({-f.w, y - bevel, z}, {f.w, y - bevel, z}, {wt, y, z}, {-wt, y, z}, paint);
    }
    // A dark skirt along the sills keeps the body from reading as one flat slab.
    mesh.AddBox({0, f.h * 0.06f, 0}, {f.w * 2.02f, f.h * 0.12f, f.l * 1.7f}, paint.Shaded(0.55f));
}

struct Cabin {
    Vector3 baseRearL, baseRearR, baseFrontL, baseFrontR, roofRearL, roofRearR, roofFrontL, roofFrontR;
};

// The base corners sit on the body's profile, so the front and rear edges can differ in height,
// while the four roof corners all lie at the full body height. Left is negative x.
Cabin CabinCorners(const Frame& f) {
    const BodyStyle& s = f.style;
    // The base is kept 2% narrower than the flat top, about 0.84 of the half width, so the glass
    // rises from the top and not from its edge with the bevel. The roof width is a share of the
    // half width itself.
    const float wb = f.w * TOP_WIDTH * 0.98f, wr = f.w * s.roofWidth;
    const float yr = f.Top(s.cabinRear), yf = f.Top(s.cabinFront);
    const float zr = s.cabinRear * f.l, zf = s.cabinFront * f.l, zrr = s.roofRear * f.l,
                zrf = s.roofFront * f.l;
    return {{-wb, yr, zr},   {wb, yr, zr},   {-wb, yf, zf},   {wb, yf, zf},
            {-wr, f.h, zrr}, {wr, f.h, zrr}, {-wr, f.h, zrf}, {wr, f.h, zrf}};
}

void AddClosedCabin(Mesh& mesh, const Cabin& c, Color paint) {
    mesh.AddQuad(c.baseFrontL, c.baseFrontR, c.roofFrontR, c.roofFrontL, GLASS);  // windscreen
    mesh.AddQuad(c.baseRearL, c.baseRearR, c.roofRearR, c.roofRearL, GLASS);      // rear window
    mesh.AddQuad(c.baseRearL, c.baseFrontL, c.roofFrontL, c.roofRearL, GLASS);    // left windows
    mesh.AddQuad(c.baseRearR, c.baseFrontR, c.roofFrontR, c.roofRearR, GLASS);    // right windows
    mesh.AddQuad(c.roofRearL, c.roofRearR, c.roofFrontR, c.roofFrontL, paint);    // roof
}

// An open car's windscreen leans back three quarters of the way to the roof line. From the driver's
// seat only its frame is drawn, so the road shows through.
void AddWindscreenFrame(Mesh& mesh, const Cabin& c, bool glass) {
    // Both top corners use the same share, so the rail between them is level and its width is
    // simply the difference in x.
    const Vector3 topL = Vector3::Lerp(c.baseFrontL, c.roofFrontL, 0.75f);
    const Vector3 topR = Vector3::Lerp(c.baseFrontR, c.roofFrontR, 0.75f);
    if (glass) mesh.AddQuad(c.baseFrontL, c.baseFrontR, topR, topL, GLASS);
    mesh.AddBox((topL + topR) * 0.5f, {topR.x - topL.x, 0.04f, 0.05f}, TRIM);
    for (const auto& [base, top] : {std::pair{c.baseFrontL, topL}, std::pair{c.baseFrontR, topR}})
        mesh.AddQuad(base, base + Vector3{0, 0, -0.04f}, top + Vector3{0, 0, -0.04f}, top, TRIM);
}

// An open car: windscreen, the tub with two seats, and a roll hoop behind them.
void AddOpenCabin(Mesh& mesh, const Frame& f, const Cabin& c) {
    AddWindscreenFrame(mesh, c, true);
    // The tub is a level floor at the height of the cabin's rear edge, raised 1 cm so that it does
    // not lie in the same plane as the painted top. On the roadster the profile falls from 0.6 to
    // 0.58 of the height towards the windscreen, so the floor stays above the paint along its
    // length.
    const float y = f.Top(f.style.cabinRear) + 0.01f;
    const float zr = c.baseRearL.z, zf = c.baseFrontL.z;
    mesh.AddQuad({c.baseRearL.x * 0.9f, y, zr}, {c.baseRearR.x * 0.9f, y, zr}, {c.baseFrontR.x * 0.9f, y, zf},
                 {c.baseFrontL.x * 0.9f, y, zf}, INTERIOR);
    // Seat backs stand 30% of the way from the rear edge to the windscreen. Boxes are placed by
    // their centre, so each one is raised by half its height to rest on the floor; the hoop's
    // posts work the same way and end at 0.36 of the height, where the crossbar lies.
    const float seatZ = zr + (zf - zr) * 0.3f;
    for (float side : {-1.0f, 1.0f}) {
        mesh.AddBox({side * f.w * 0.4f, y + f.h * 0.15f, seatZ}, {f.w * 0.55f, f.h * 0.3f, 0.12f}, INTERIOR);
        mesh.AddBox({side * f.w * 0.4f, y + f.h * 0.18f, zr + 0.08f}, {0.07f, f.h * 0.36f, 0.07f}, TRIM);
    }
    mesh.AddBox({0, y + f.h * 0.36f, zr + 0.08f}, {f.w * 0.87f, 0.07f, 0.07f}, TRIM);
}

void AddWing(Mesh& mesh, const Frame& f, Color paint) {
    const float z = -0.86f * f.l;
    const float deck = f.Top(-0.86f);
    // The style's wing value is the height above the boot as a share of the body height. For the
    // gt the deck is at about 0.50 and the wing is 0.2, so the blade sits at about 0.70 of the
    // height and the struts fill the gap between.
    const float top = deck + f.style.wing * f.h;
    for (float side : {-1.0f, 1.0f})
        mesh.AddBox({side * f.w * 0.6f, (deck + top) * 0.5f, z}, {0.06f, top - deck, 0.14f}, TRIM);
    mesh.AddBox({0, top, z - 0.05f}, {f.w * 1.9f, 0.05f, 0.38f}, paint.Shaded(0.85f));
    for (float side : {-1.0f, 1.0f})
        mesh.AddBox({side * f.w * 0.95f, top - 0.06f, z - 0.05f}, {0.03f, 0.18f, 0.42f}, TRIM);
}

void AddBonnetScoop(Mesh& mesh, const Frame& f) {
    // Halfway between the windscreen's base and 0.85 of the way to the nose, still as a share: on
    // the muscle style (0.05 + 0.85) / 2 = 0.45. It is multiplied by the half length only when the
    // box is placed, because `Top` needs the share.
    const float z = (f.style.cabinFront + 0.85f) * 0.5f;
    mesh.AddBox({0, f.Top(z) + f.h * 0.04f, z * f.l}, {f.w * 0.55f, f.h * 0.08f, f.l * 0.3f}, TRIM);
}

void AddRoofLights(Mesh& mesh, const Frame& f) {
    // The bar sits 8 cm behind the roof's front edge and 1 cm above the roof. The lamps are
    // centred 6.5 cm ahead of the bar's middle, so they sink 5 mm into its front face and stand
    // out 1.5 cm.
    const float z = f.style.roofFront * f.l - 0.08f;
    mesh.AddBox({0, f.h + 0.06f, z}, {f.w * 1.2f, 0.1f, 0.12f}, TRIM);
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f})
        mesh.AddBox({x * f.w, f.h + 0.06f, z + 0.065f}, {0.16f, 0.08f, 0.02f}, HEADLIGHT);
}

void AddLightsAndBumpers(Mesh& mesh, const Frame& f) {
    const auto& p = f.style.profile;
    // Lamp heights and sizes scale with the nose and the tail, not with the whole body, so a style
    // with a low nose gets lower and flatter headlights.
    const float nose = p.back().y * f.h, tail = p.front().y * f.h;
    mesh.AddBox({0, f.h * 0.12f, f.l + 0.03f}, {f.w * 1.92f, f.h * 0.16f, 0.08f}, TRIM);
    mesh.AddBox({0, f.h * 0.12f, -f.l - 0.03f}, {f.w * 1.92f, f.h * 0.16f, 0.08f}, TRIM);
    for (float side : {-1.0f, 1.0f}) {
        mesh.AddBox({side * f.w * 0.62f, nose * 0.72f, f.l + 0.01f}, {f.w * 0.42f, nose * 0.16f, 0.03f},
                    HEADLIGHT);
        mesh.AddBox({side * f.w * 0.62f, tail * 0.78f, -f.l - 0.01f}, {f.w * 0.42f, tail * 0.12f, 0.03f},
                    TAIL_LIGHT);
    }
}

void AddStyleExtras(Mesh& mesh, const Frame& f, Color paint) {
    // A wing height of zero means the style has no wing.
    if (f.style.wing > 0.0f) AddWing(mesh, f, paint);
    if (f.style.bonnetScoop) AddBonnetScoop(mesh, f);
    if (f.style.roofLights) AddRoofLights(mesh, f);
}

// Dashboard under the windscreen and, before the driver's seat in the middle, the rim of a steering
// wheel leaning back towards the driver.
void AddDashboard(Mesh& mesh, const Cabin& c) {
    // The front base corners mark the foot of the windscreen; the dashboard reaches 28 cm back
    // from there, and the steering wheel's hub is 12 cm further back.
    const float y = c.baseFrontL.y;
    const float z = c.baseFrontL.z;
    // The cabin's floor: the top of the painted body would otherwise show through between the seats.
    const Vector3 lift{0, 0.01f, 0};
    mesh.AddQuad(c.baseRearL + lift, c.baseRearR + lift, c.baseFrontR + lift, c.baseFrontL + lift, INTERIOR);
    mesh.AddBox({0, y + 0.02f, z - 0.14f}, {c.baseFrontR.x * 1.9f, 0.08f, 0.28f}, INTERIOR);
    constexpr int RIM_SEGMENTS = 16;
    constexpr float OUTER = 0.19f, INNER = 0.155f, LEAN = 0.25f;  // metres, metres, share of height as depth
    const Vector3 hub{0.0f, y - 0.02f, z - 0.4f};
    // Gives point `i` on a circle of radius `r`, starting at the right and going up. A point above
    // the hub moves back by a quarter of its height and one below moves forward: the top of the
    // outer rim, 0.19 m up, lies about 4.8 cm nearer the driver.
    auto rim = [&](int i, float r) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / RIM_SEGMENTS;
        const float up = std::sin(a) * r;
        return hub + Vector3{std::cos(a) * r, up, -up * LEAN};
    };
    for (int i = 0; i < RIM_SEGMENTS; ++i)
        mesh.AddQuad(rim(i, INNER), rim(i + 1, INNER), rim(i + 1, OUTER), rim(i, OUTER), TRIM);
    // A single spoke, 4 cm high, joins the two inner rim points that lie opposite each other, 0
    // and 8. The segment count has to stay even for them to be opposite.
    mesh.AddQuad(rim(0, INNER), rim(RIM_SEGMENTS / 2, INNER),
                 rim(RIM_SEGMENTS / 2, INNER) + Vector3{0, -0.04f, 0}, rim(0, INNER) + Vector3{0, -0.04f, 0},
                 TRIM);
}

// The pillars either side of the windscreen and the rail above it.
void AddScreenPillars(Mesh& mesh, const Cabin& c, Color paint) {
    for (const auto& [base, roof] :
         {std::pair{c.baseFrontL, c.roofFrontL}, std::pair{c.baseFrontR, c.roofFrontR}}) {
        // The pillar's 9 cm width always goes towards the middle of the car, so the sign depends
        // on which side the base corner is on.
        const Vector3 in{base.x > 0 ? -0.09f : 0.09f, 0, 0};
        mesh.AddQuad(base, base + in, roof + in, roof, paint.Shaded(0.7f));
    }
    const Vector3 back{0, 0, -0.18f};
    mesh.AddQuad(c.roofFrontL, c.roofFrontR, c.roofFrontR + back, c.roofFrontL + back, paint.Shaded(0.7f));
}

}  // namespace

// The match is exact, including case. The result refers to an entry of the static table, so
// callers may keep it; an unknown name gets the first entry, which must remain the saloon for the
// warning to be true.
const BodyStyle& StyleNamed(std::string_view name) {
    for (const auto& [styleName, style] : STYLES)
        if (name == styleName) return style;
    engine::Log::Warning("Car body style '{}' is unknown; drawing a saloon", std::string(name));
    return STYLES[0].second;
}

// Linear interpolation between the two points around `z`, with the end heights held beyond the
// tail and the nose. The points must run in ascending order, since the first one at or past `z`
// ends the search. For the hyper style at 0.6, halfway between 0.35 and 0.85, the result is
// halfway between 0.42 and 0.3, which is 0.36.
float ProfileHeight(const BodyStyle& style, float z) {
    const auto& p = style.profile;
    if (z <= p.front().x) return p.front().y;
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (z <= p[i + 1].x) {
            const float span = p[i + 1].x - p[i].x;
            // A span too small to divide by takes the height of the further point.
            return engine::Mathf::Lerp(p[i].y, p[i + 1].y, span > 1e-6f ? (z - p[i].x) / span : 1.0f);
        }
    return p.back().y;
}

engine::MeshPtr Body(Vector3 size, Color paint, const BodyStyle& style) {
    auto mesh = std::make_shared<Mesh>();
    // `Frame` only refers to the style, so it must not outlive this call. `size` is the painted
    // body's, not a strict bound: bumpers, skirt, roof lights and some wings reach slightly
    // outside it.
    const Frame f{size.x * 0.5f, size.y, size.z * 0.5f, style};
    AddLowerBody(*mesh, f, paint);
    const Cabin cabin = CabinCorners(f);
    if (style.openTop)
        AddOpenCabin(*mesh, f, cabin);
    else
        AddClosedCabin(*mesh, cabin, paint);
    AddLightsAndBumpers(*mesh, f);
    AddStyleExtras(*mesh, f, paint);
    return mesh;
}

// Uses the same size, style and corner calculation as `Body`, so the bonnet and the screen frame
// line up with the exterior. Glass, lamps, bumpers and the wing are left out; the bonnet scoop is
// added directly because it lies ahead of the windscreen, in the driver's view.
engine::MeshPtr Cockpit(Vector3 size, Color paint, const BodyStyle& style) {
    auto mesh = std::make_shared<Mesh>();
    const Frame f{size.x * 0.5f, size.y, size.z * 0.5f, style};
    AddLowerBody(*mesh, f, paint);
    const Cabin cabin = CabinCorners(f);
    AddDashboard(*mesh, cabin);
    if (style.openTop) {
        AddWindscreenFrame(*mesh, cabin, false);
    } else {
        AddScreenPillars(*mesh, cabin, paint);
    }
    if (style.bonnetScoop) AddBonnetScoop(*mesh, f);
    return mesh;
}

// The wheel turns about the x axis and has a radius of 1, while `width` is used as given. Scaling
// it to a tyre size therefore has to treat the axle direction separately from the other two.
engine::MeshPtr Wheel(float width, Color tyre, Color rim) {
    auto mesh = std::make_shared<Mesh>();
    const float hw = width * 0.5f;
    const float hubRadius = 0.62f;
    for (int i = 0; i < WHEEL_SEGMENTS; ++i) {
        const float a0 = 2.0f * engine::Mathf::PI * static_cast<float>(i) / WHEEL_SEGMENTS;
        const float a1 = 2.0f * engine::Mathf::PI * static_cast<float>(i + 1) / WHEEL_SEGMENTS;
        const float y0 = std::cos(a0), z0 = std::sin(a0), y1 = std::cos(a1), z1 = std::sin(a1);
        // Tread.
        mesh->AddQuad({-hw, y0, z0}, {hw, y0, z0}, {hw, y1, z1}, {-hw, y1, z1}, tyre);
        for (float side : {-hw, hw}) {
            // Sidewall ring and hub; every other hub segment dark so the spin shows.
            const Vector3 outer0{side, y0, z0}, outer1{side, y1, z1};
            const Vector3 inner0{side, y0 * hubRadius, z0 * hubRadius},
                inner1{side, y1 * hubRadius, z1 * hubRadius};
            mesh->AddQuad(outer0, outer1, inner1, inner0, tyre);
            mesh->AddTriangle({side, 0.0f, 0.0f}, inner0, inner1, i % 2 == 0 ? rim : rim.Shaded(0.45f));
        }
    }
    return mesh;
}

// Centred on the origin in all three directions, unlike `Body`, whose underside is at y = 0.
engine::MeshPtr Box(Vector3 size, Color color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->AddBox(Vector3::Zero(), size, color);
    return mesh;
}

}  // namespace game::CarMesh

/*
 * Builds the scenery that a track's dressing name asks for, as two meshes hung under the world
 * object: one lit, one glowing. DressTrack picks one Dress function by name; that function appends
 * shapes to the meshes, asking the Placer for random numbers and for room beside the road. All
 * draws come from one seeded sequence, so adding, removing or reordering a draw changes the pieces
 * placed after it. Some pieces stand at fixed world coordinates with no test against the road, so
 * the track's layout has to leave them room. Skid marks are added whatever the dressing.
 */
#include "content/track_dressing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/mesh_object.h"
#include "content/scenery_shapes.h"
#include "content/track_builder.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/random_sequence.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/vehicle/skid_marks.h"

namespace content {

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Flat layers are kept a little apart in height so that they don't flicker through each other:
// pieces stand at -0.05, water glints lie at -0.025, the hangar apron at -0.024, runway paint at
// -0.02 and the road at 0.
constexpr float GROUND_Y = -0.05f;
constexpr float MARKING_Y = -0.02f;  // runway paint on its apron, under the road where the two meet
constexpr float WATER_DETAIL_Y = -0.025f;
// Room kept between any piece of dressing and the walls (metres).
constexpr float DRESSING_CLEARANCE = 4.0f;

const Color CONCRETE{0.74f, 0.74f, 0.72f, 1.0f};
const Color DARK_STEEL{0.2f, 0.21f, 0.23f, 1.0f};
const Color WHITE_PAINT{0.94f, 0.94f, 0.92f, 1.0f};
const Color GLASS_BLUE{0.2f, 0.32f, 0.45f, 1.0f};
const Color BARK{0.36f, 0.24f, 0.14f, 1.0f};


// Placing dressing: a seeded sequence of its own (the same scenery every time and on every platform, apart
// from the trees' draws), and the test that keeps a piece of a given radius clear of the road and its walls.
class Placer {
public:
    // The seed arithmetic is unsigned, so a large seed wraps round instead of overflowing; seed 1
    // gives 7936.
    explicit Placer(const TrackSurroundings& around)
        : around_(around), random_(around.track.seed * 7919u + 17u) {}
    float Uniform(float a, float b) { return random_.Range(a, b); }
    // Callers index arrays of exactly `count` entries with the result, so it has to stay within 0
    // to count - 1.
    int Pick(int count) { return random_.Range(0, count); }
    // With walls 10 m from the centre line, a piece of radius 3 needs its centre more than 10 + 4
    // + 3 = 17 m from the line.
    bool Clear(Vector3 p, float radius) const {
        return Scenery::DistanceToLine(p, around_.line) > around_.wallAt + DRESSING_CLEARANCE + radius;
    }
    // A spot on the ground, inside its bounds less `inset`, clear by `radius`; false after a few tries.
    bool Spot(float inset, float radius, Vector3& out) {
        // Each try takes two draws, so the number of draws used depends on the track's shape.
        // After 30 failures `out` still holds the last rejected spot, so a caller must test the
        // result before using it.
        for (int tries = 0; tries < 30; ++tries) {
            // Values inside braces are evaluated left to right, so x is drawn before z. The y of
            // the bounds is the world's z.
            out = {Uniform(around_.lo.x + inset, around_.hi.x - inset), GROUND_Y,
                   Uniform(around_.lo.y + inset, around_.hi.y - inset)};
            if (Clear(out, radius)) return true;
        }
        return false;
    }
    const TrackSurroundings& Around() const { return around_; }

private:
    // Held by reference, so the surroundings must outlive the placer; DressTrack keeps the placer
    // inside its own call.
    const TrackSurroundings& around_;
    engine::RandomSequence random_;
};

// The dressing's meshes: lit scenery, and self-lit lamps.
struct Dressing {
    // Two meshes because emission is set for a whole mesh object: DressTrack gives this one 0 and
    // the lamps 1.
    Mesh solid;
    Mesh lamps;
};

// ---- Harbour -------------------------------------------------------------------------------------

// A quayside container crane: four legs astride the quay, a machinery house on top and a boom that
// reaches out over the water towards -x, with a spreader hanging from its trolley.
void AddCrane(Mesh& mesh, Vector3 base, Color paint) {
    constexpr float LEG_HEIGHT = 24.0f;
    for (float x : {-6.0f, 6.0f})
        for (float z : {-5.0f, 5.0f})
            Scenery::OrientedBox(mesh, base + Vector3{x, 0, z}, {1.2f, LEG_HEIGHT, 1.2f}, 0, paint);
    for (float z : {-5.0f, 5.0f})
        Scenery::OrientedBox(mesh, base + Vector3{0, LEG_HEIGHT * 0.45f, z}, {13.2f, 1.0f, 1.0f}, 0, paint);
    Scenery::OrientedBox(mesh, base + Vector3{0, LEG_HEIGHT, 0}, {14.0f, 1.6f, 11.5f}, 0, paint);
    Scenery::OrientedBox(mesh, base + Vector3{6.0f, LEG_HEIGHT + 1.6f, 0}, {7.0f, 4.0f, 8.0f}, 0,
                         WHITE_PAINT);
    // 56 m long and centred 20 m out, so the boom runs from 48 m out on the -x side to 8 m behind
    // the base.
    Scenery::OrientedBox(mesh, base + Vector3{-20.0f, LEG_HEIGHT + 1.8f, 0}, {56.0f, 1.6f, 2.4f}, 0, paint);
    Scenery::OrientedBox(mesh, base + Vector3{1.0f, LEG_HEIGHT + 1.6f, 0}, {1.2f, 9.0f, 1.2f}, 0, paint);
    // The cable starts at 10, where the top of the spreader is, and is 16 m long, so its upper end
    // at 26 is hidden in the boom, which starts at 25.8. A change to LEG_HEIGHT moves cable top
    // and boom together.
    Scenery::OrientedBox(mesh, base + Vector3{-34.0f, 10.0f, 0}, {0.25f, LEG_HEIGHT - 8.0f, 0.25f}, 0,
                         DARK_STEEL);
    Scenery::OrientedBox(mesh, base + Vector3{-34.0f, 9.0f, 0}, {3.0f, 1.0f, 12.0f}, 0, DARK_STEEL);
}

void AddShip(Mesh& mesh, Vector3 at, Color hull, Placer& place) {
    static const Color CARGO[] = {{0.75f, 0.22f, 0.17f, 1},
                                  {0.16f, 0.5f, 0.73f, 1},
                                  {0.95f, 0.77f, 0.06f, 1},
                                  {0.15f, 0.68f, 0.38f, 1},
                                  {0.9f, 0.49f, 0.13f, 1}};
    // The hull starts 1.5 below the base and is 6 high, which puts the deck at 4.5; the white rim
    // adds 0.5, and the cargo therefore starts at 5.
    Scenery::OrientedBox(mesh, at + Vector3{0, -1.5f, 0}, {12.0f, 6.0f, 70.0f}, 0, hull);
    Scenery::OrientedBox(mesh, at + Vector3{0, 4.5f, 0}, {12.2f, 0.5f, 70.2f}, 0, WHITE_PAINT);
    Scenery::OrientedBox(mesh, at + Vector3{0, 4.5f, -28.0f}, {10.0f, 9.0f, 8.0f}, 0, WHITE_PAINT);
    // One metre wider than the deckhouse but shorter along z, so the glass stands out half a metre
    // on both flanks and is buried fore and aft.
    Scenery::OrientedBox(mesh, at + Vector3{0, 11.0f, -28.0f}, {11.0f, 1.2f, 5.0f}, 0, GLASS_BLUE);
    // Eight bays, from z = -18 to 27.5, each 6 m long with half a metre between them. The stack
    // height is drawn once per bay, in the loop's initialiser, and then a colour for each box.
    for (float z = -18.0f; z <= 28.0f; z += 6.5f)
        for (int layer = 0, n = 1 + place.Pick(3); layer < n; ++layer)
            Scenery::OrientedBox(mesh, at + Vector3{0, 5.0f + layer * 2.6f, z}, {10.0f, 2.5f, 6.0f}, 0,
                                 CARGO[place.Pick(5)]);
}

void DressHarbour(Dressing& d, Placer& place) {
    static const Color CRANES[] = {{0.95f, 0.72f, 0.05f, 1},
                                   {0.84f, 0.27f, 0.25f, 1},
                                   {0.95f, 0.72f, 0.05f, 1},
                                   {0.18f, 0.45f, 0.75f, 1}};
    static const Color CONTAINERS[] = {{0.75f, 0.22f, 0.17f, 1}, {0.16f, 0.5f, 0.73f, 1},
                                       {0.15f, 0.68f, 0.38f, 1}, {0.9f, 0.49f, 0.13f, 1},
                                       {0.55f, 0.27f, 0.68f, 1}, {0.85f, 0.85f, 0.82f, 1}};
    const TrackSurroundings& around = place.Around();
    // The quay edge and its bollards, along the water's side of the yard.
    const float quayX = -60.0f;
    // Centred on z = 0 with the full depth of the ground, so it reaches both edges when lo.y and
    // hi.y are opposite values.
    Scenery::OrientedBox(d.solid, {quayX - 1.0f, -1.5f, 0}, {2.0f, 2.2f, around.hi.y - around.lo.y}, 0,
                         CONCRETE);
    for (float z = around.lo.y + 10.0f; z < around.hi.y; z += 18.0f)
        Scenery::Frustum(d.solid, {quayX + 1.5f, GROUND_Y, z}, 0.35f, 0.3f, 0.8f, 6, DARK_STEEL);
    // The loop bound has to match the number of entries in CRANES. The cranes stand at z = -150,
    // -45, 60 and 165 without a Clear test; their legs and machinery houses reach to about x =
    // -42, so the road has to stay beyond that.
    for (int i = 0; i < 4; ++i) AddCrane(d.solid, {quayX + 8.0f, GROUND_Y, -150.0f + i * 105.0f}, CRANES[i]);
    AddShip(d.solid, {quayX - 20.0f, GROUND_Y, -40.0f}, {0.16f, 0.2f, 0.3f, 1}, place);
    AddShip(d.solid, {quayX - 95.0f, GROUND_Y, 170.0f}, {0.55f, 0.12f, 0.1f, 1}, place);
    // Glints on the water.
    for (int i = 0; i < 140; ++i) {
        // The right-hand limit, x = -64, keeps glints off the quay wall, whose outer face is at x
        // = -62. Each is a thin sliver lying along z.
        const Vector2 at{place.Uniform(-255.0f, quayX - 4.0f), place.Uniform(around.lo.y, around.hi.y)};
        const float length = place.Uniform(2.0f, 7.0f);
        Scenery::GroundQuad(d.solid, at, {at.x + 0.35f, at.y + length}, WATER_DETAIL_Y,
                            {0.42f, 0.66f, 0.86f, 1});
    }
    // A pier with a lighthouse at its end.
    Scenery::OrientedBox(d.solid, {quayX - 45.0f, -1.0f, -290.0f}, {90.0f, 1.6f, 5.0f}, 0, CONCRETE);
    // Each band's top radius equals the next one's bottom radius, so the tower tapers without
    // steps. It starts on the pier's top at 0.6, and five bands of 3.2 bring it to 16.6, where the
    // lamp sits.
    for (int band = 0; band < 5; ++band)
        Scenery::Frustum(d.solid, {quayX - 88.0f, 0.6f + band * 3.2f, -290.0f}, 2.6f - band * 0.22f,
                         2.6f - (band + 1) * 0.22f, 3.2f, 10,
                         band % 2 == 0 ? WHITE_PAINT : Color{0.8f, 0.15f, 0.12f, 1});
    Scenery::Frustum(d.lamps, {quayX - 88.0f, 16.6f, -290.0f}, 1.2f, 1.2f, 1.6f, 8, {1.0f, 0.92f, 0.6f, 1});
    // Container stacks across the yard, in rows with lanes between them.
    for (float x = 250.0f; x < around.hi.x - 10.0f; x += 17.0f)
        for (float z = -235.0f; z < 235.0f; z += 7.0f) {
            const Vector3 at{x, GROUND_Y, z};
            // The radius of 8 covers a container's half diagonal of about 6.7 m. A blocked place
            // skips the Pick altogether and so uses no draw; of the clear ones, about one in six
            // is left empty to break up the rows.
            if (!place.Clear(at, 8.0f) || place.Pick(6) == 0) continue;
            for (int layer = 0, n = 1 + place.Pick(4); layer < n; ++layer)
                Scenery::OrientedBox(d.solid, at + Vector3{0, layer * 2.6f, 0}, {12.0f, 2.55f, 2.45f * 2.4f},
                                     0, CONTAINERS[place.Pick(6)]);
        }
}

// ---- Canyon --------------------------------------------------------------------------------------

const Color STRATA[] = {
    {0.64f, 0.32f, 0.18f, 1}, {0.72f, 0.39f, 0.23f, 1}, {0.79f, 0.48f, 0.29f, 1}, {0.56f, 0.27f, 0.15f, 1}};

// A rock column in bands of colour, each narrower than the one below.
void AddRock(Mesh& mesh, Vector3 base, float radius, float height, Placer& place) {
    // Two or three bands share the height equally.
    const int bands = 2 + place.Pick(2);
    float r = radius;
    for (int b = 0; b < bands; ++b) {
        const float h = height / static_cast<float>(bands);
        const float top = r * place.Uniform(0.7f, 0.9f);
        Scenery::Frustum(mesh, base + Vector3{0, h * static_cast<float>(b), 0}, r, top, h, 6,
                         STRATA[place.Pick(4)], place.Uniform(0.0f, 60.0f));
        // The next band starts at the width this one ended with, so the column has no ledges:
        // radius 20 with two draws of 0.8 narrows to 16, then 12.8.
        r = top;
    }
}

// Offsets and sizes are both multiplied by the scale while the base is not, so the arms stay
// joined to the trunk at any size and the foot stays where it was placed.
void AddCactus(Mesh& mesh, Vector3 base, float scale) {
    const Color green{0.27f, 0.5f, 0.22f, 1};
    Scenery::OrientedBox(mesh, base, Vector3{0.5f, 3.6f, 0.5f} * scale, 0, green);
    Scenery::OrientedBox(mesh, base + Vector3{0.55f, 1.4f, 0} * scale, Vector3{0.9f, 0.35f, 0.35f} * scale, 0,
                         green);
    Scenery::OrientedBox(mesh, base + Vector3{0.85f, 1.4f, 0} * scale, Vector3{0.35f, 1.5f, 0.35f} * scale, 0,
                         green);
    Scenery::OrientedBox(mesh, base + Vector3{-0.5f, 2.0f, 0} * scale, Vector3{0.7f, 0.3f, 0.3f} * scale, 0,
                         green);
    Scenery::OrientedBox(mesh, base + Vector3{-0.75f, 2.0f, 0} * scale, Vector3{0.3f, 1.1f, 0.3f} * scale, 0,
                         green);
}

void DressCanyon(Dressing& d, Placer& place) {
    const TrackSurroundings& around = place.Around();
    // Walls of rock around the edge of the canyon floor.
    const Vector2 lo{around.lo.x + 25.0f, around.lo.y + 25.0f}, hi{around.hi.x - 25.0f, around.hi.y - 25.0f};
    // The four edges run head to tail round the rectangle. Each walk stops short of its end, and
    // the next edge's first rock fills that corner.
    const std::array<std::pair<Vector2, Vector2>, 4> edges{
        {{lo, {hi.x, lo.y}}, {{hi.x, lo.y}, hi}, {hi, {lo.x, hi.y}}, {{lo.x, hi.y}, lo}}};
    for (const auto& [from, to] : edges) {
        const float length = (to - from).Magnitude();
        // An edge of zero length never enters the loop, so the division by length below is not
        // reached with zero.
        for (float s = 0.0f; s < length; s += 24.0f) {
            const Vector2 p = from + (to - from) * (s / length);
            const Vector3 at{p.x + place.Uniform(-6, 6), GROUND_Y, p.y + place.Uniform(-6, 6)};
            // Rocks can be up to 24 m in radius, 2 m more than is tested here. The 4 m of
            // DRESSING_CLEARANCE absorbs that and still leaves over 2 m to the walls.
            if (place.Clear(at, 22.0f))
                AddRock(d.solid, at, place.Uniform(15, 24), place.Uniform(28, 55), place);
        }
    }
    // Mesas on the horizon, through the haze.
    const Vector2 centre = (around.lo + around.hi) * 0.5f;
    for (int i = 0; i < 12; ++i) {
        // Mesas are about 0.52 radians apart and shift by at most 0.2 each, so neighbours can come
        // closer but not change places. The forest's hills use the same scheme, with 0.39 and
        // 0.15.
        const float a = static_cast<float>(i) / 12.0f * 6.2832f + place.Uniform(-0.2f, 0.2f);
        const float r = place.Uniform(620.0f, 800.0f);
        Scenery::Frustum(d.solid, {centre.x + std::cos(a) * r, GROUND_Y, centre.y + std::sin(a) * r},
                         place.Uniform(70, 130), place.Uniform(45, 90), place.Uniform(55, 110), 7,
                         STRATA[place.Pick(4)], place.Uniform(0, 50));
    }
    Vector3 at;
    // 45 is an upper limit: when Spot finds no room the boulder is dropped, and its size, colour
    // and angle are not drawn. The other loops built on Spot behave the same way.
    for (int i = 0; i < 45; ++i)
        if (place.Spot(40.0f, 4.0f, at))
            Scenery::Frustum(d.solid, at, place.Uniform(1.2f, 3.5f), place.Uniform(0.5f, 1.5f),
                             place.Uniform(1.0f, 3.0f), 5, STRATA[place.Pick(4)].Shaded(0.9f),
                             place.Uniform(0, 70));
    for (int i = 0; i < 40; ++i)
        if (place.Spot(40.0f, 2.0f, at)) AddCactus(d.solid, at, place.Uniform(0.8f, 1.4f));
}

// ---- Forest --------------------------------------------------------------------------------------

void AddPine(Mesh& mesh, Vector3 base, float scale, Color needles) {
    // The trunk ends at 2.0, inside the lowest cone, which starts at 1.6. Each cone likewise
    // starts below the tip of the one beneath, and the last ends at 9.2, so a pine is 9.2 times
    // its scale tall.
    Scenery::Frustum(mesh, base, 0.35f * scale, 0.25f * scale, 2.0f * scale, 5, BARK);
    Scenery::Frustum(mesh, base + Vector3{0, 1.6f * scale, 0}, 2.6f * scale, 0.0f, 4.5f * scale, 7, needles);
    Scenery::Frustum(mesh, base + Vector3{0, 3.8f * scale, 0}, 2.0f * scale, 0.0f, 4.0f * scale, 7,
                     needles.Shaded(1.1f), 25.0f);
    Scenery::Frustum(mesh, base + Vector3{0, 6.0f * scale, 0}, 1.3f * scale, 0.0f, 3.2f * scale, 7,
                     needles.Shaded(1.2f), 50.0f);
}

// A rounded hill: stacked frustums, wide and low.
void AddHill(Mesh& mesh, Vector3 base, float radius, float height, Color grass) {
    // The three tiers take 45, 35 and 20 percent of the height, so a hill of 60 m is built from
    // 27, 21 and 12. Each tier's lower radius repeats the upper radius of the one below it, which
    // closes the seams.
    Scenery::Frustum(mesh, base, radius, radius * 0.72f, height * 0.45f, 12, grass);
    Scenery::Frustum(mesh, base + Vector3{0, height * 0.45f, 0}, radius * 0.72f, radius * 0.4f,
                     height * 0.35f, 12, grass.Shaded(1.05f), 15.0f);
    Scenery::Frustum(mesh, base + Vector3{0, height * 0.8f, 0}, radius * 0.4f, radius * 0.1f, height * 0.2f,
                     12, grass.Shaded(1.1f), 30.0f);
}

void DressForest(Dressing& d, Placer& place) {
    const TrackSurroundings& around = place.Around();
    const Color needles = around.track.treeColor;
    // Pines lining the road on both sides, close enough to flick past at speed.
    const std::vector<Vector3>& line = around.line;
    // Steps in samples rather than metres, so the distance between pines follows the spacing the
    // centre line was sampled at.
    for (std::size_t i = 0; i < line.size(); i += 6) {
        const Vector3 forward = (line[(i + 1) % line.size()] - line[i]).Normalized();
        // Forward turned a quarter turn on the ground, pointing the same way as the `right` of a
        // TrackFrame; the sign s then picks the side.
        const Vector3 side{forward.z, 0.0f, -forward.x};
        for (float s : {-1.0f, 1.0f}) {
            const Vector3 at =
                line[i] + side * (s * (around.wallAt + DRESSING_CLEARANCE + place.Uniform(3.5f, 9.0f)));
            // On a straight the drawn offset of at least 3.5 already exceeds the 3 tested here.
            // The test matters where the road bends back or another stretch passes close by, and
            // would otherwise get a tree on it.
            if (place.Clear(at, 3.0f))
                AddPine(d.solid, {at.x, GROUND_Y, at.z}, place.Uniform(0.9f, 1.5f),
                        needles.Shaded(place.Uniform(0.85f, 1.15f)));
        }
    }
    // Hills all round, beyond the trees.
    const Vector2 centre = (around.lo + around.hi) * 0.5f;
    // Half of the longer side, so an oblong ground still fits its long axis: 600 by 400 gives a
    // reach of 300 and hill centres 340 to 460 m from the middle.
    const float reach = std::max(around.hi.x - around.lo.x, around.hi.y - around.lo.y) * 0.5f;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) / 16.0f * 6.2832f + place.Uniform(-0.15f, 0.15f);
        const float r = reach + place.Uniform(40.0f, 160.0f);
        AddHill(d.solid, {centre.x + std::cos(a) * r, GROUND_Y, centre.y + std::sin(a) * r},
                place.Uniform(80, 150), place.Uniform(35, 80),
                around.track.groundColor.Shaded(place.Uniform(0.75f, 0.95f)));
    }
    Vector3 at;
    // A log's two ends look alike, so 0 to 180 degrees covers every direction. The radius of 4
    // covers half of the longest log, 3.5 m.
    for (int i = 0; i < 24; ++i)
        if (place.Spot(30.0f, 4.0f, at))
            Scenery::OrientedBox(d.solid, at, {0.8f, 0.8f, place.Uniform(4, 7)}, place.Uniform(0, 180), BARK);
    for (int i = 0; i < 30; ++i)
        if (place.Spot(30.0f, 3.0f, at))
            Scenery::Frustum(d.solid, at, place.Uniform(0.8f, 2.2f), place.Uniform(0.3f, 0.8f),
                             place.Uniform(0.6f, 1.6f), 5, {0.5f, 0.52f, 0.5f, 1}, place.Uniform(0, 70));
}

// ---- Airfield ------------------------------------------------------------------------------------

// The runway lies along z at x = 0, from -RUNWAY_END to RUNWAY_END, RUNWAY_HALF_WIDTH wide each side.
constexpr float RUNWAY_END = 240.0f;
// Edge lines, threshold bars and lights are placed from these two constants or to fit them. The
// bars' x positions and the touchdown distances are plain numbers, so they need changing by hand
// if the runway is resized.
constexpr float RUNWAY_HALF_WIDTH = 30.0f;

void AddRunwayMarkings(Mesh& mesh) {
    for (float end : {-1.0f, 1.0f}) {
        // Threshold bars ("piano keys") across each end.
        for (int i = 0; i < 8; ++i) {
            // Eight bars 3 m wide, the first starting at -26 and the last ending at 25.3, which
            // keeps them inside the edge lines at 28.
            const float x = -26.0f + static_cast<float>(i) * 6.9f;
            // At the -1 end these are -236 and -218, at the +1 end 236 and 218. The min and max
            // below put the lower z in the first corner at both ends.
            const float z0 = end * (RUNWAY_END - 4.0f), z1 = end * (RUNWAY_END - 22.0f);
            Scenery::GroundQuad(mesh, {x, std::min(z0, z1)}, {x + 3.0f, std::max(z0, z1)}, MARKING_Y,
                                WHITE_PAINT);
        }
        // Aiming points and touchdown bars either side of the road.
        for (float side : {-1.0f, 1.0f}) {
            const float z = end * 150.0f;
            Scenery::GroundQuad(mesh, {side * 12.0f - 2.5f, z - 22.0f}, {side * 12.0f + 2.5f, z + 22.0f},
                                MARKING_Y, WHITE_PAINT);
            // Distances chosen around the aiming point, which covers 128 to 172 from the middle:
            // the bars cover 181 to 199, 106 to 124 and 81 to 99, so no two overlap along z.
            for (float t : {190.0f, 115.0f, 90.0f}) {
                const float zt = end * t;
                Scenery::GroundQuad(mesh, {side * 20.0f - 3.0f, zt - 9.0f}, {side * 20.0f + 3.0f, zt + 9.0f},
                                    MARKING_Y, WHITE_PAINT);
            }
        }
    }
    for (float side : {-1.0f, 1.0f})
        Scenery::GroundQuad(mesh, {side * (RUNWAY_HALF_WIDTH - 2.0f) - 0.5f, -RUNWAY_END},
                            {side * (RUNWAY_HALF_WIDTH - 2.0f) + 0.5f, RUNWAY_END}, MARKING_Y, WHITE_PAINT);
}

void AddRunwayLights(Mesh& lamps) {
    // The step divides the runway's length exactly and these values are exact in a float, so the
    // last pair lands on RUNWAY_END itself: 17 lights a side.
    for (float z = -RUNWAY_END; z <= RUNWAY_END; z += 30.0f)
        for (float side : {-1.0f, 1.0f})
            Scenery::OrientedBox(lamps, {side * (RUNWAY_HALF_WIDTH + 0.5f), GROUND_Y, z}, {0.5f, 0.5f, 0.5f},
                                 0, {1.0f, 0.95f, 0.7f, 1});
    // Green at the -z end and red at the +z end, so the runway reads as starting and finishing for
    // someone travelling towards +z.
    for (float end : {-1.0f, 1.0f})
        for (float x = -RUNWAY_HALF_WIDTH; x <= RUNWAY_HALF_WIDTH; x += 4.0f)
            Scenery::OrientedBox(lamps, {x, GROUND_Y, end * (RUNWAY_END + 1.0f)}, {0.6f, 0.5f, 0.6f}, 0,
                                 end < 0 ? Color{0.2f, 1.0f, 0.35f, 1} : Color{1.0f, 0.2f, 0.15f, 1});
}

// A small propeller plane parked with its nose towards +x.
void AddPlane(Mesh& mesh, Vector3 at, Color paint) {
    Scenery::OrientedBox(mesh, at + Vector3{0, 1.2f, 0}, {9.0f, 1.6f, 1.6f}, 0, paint);
    Scenery::OrientedBox(mesh, at + Vector3{0.8f, 1.7f, 0}, {2.6f, 0.25f, 12.0f}, 0, WHITE_PAINT);
    Scenery::OrientedBox(mesh, at + Vector3{-4.2f, 1.6f, 0}, {1.4f, 0.2f, 4.0f}, 0, WHITE_PAINT);
    Scenery::OrientedBox(mesh, at + Vector3{-4.2f, 1.8f, 0}, {1.4f, 2.2f, 0.2f}, 0, paint);
    Scenery::OrientedBox(mesh, at + Vector3{2.0f, 2.0f, 0}, {1.6f, 0.6f, 1.3f}, 0, GLASS_BLUE);
    // The fuselage ends at x = 4.5, so the propeller sits just ahead of it.
    Scenery::OrientedBox(mesh, at + Vector3{4.6f, 0.4f, 0}, {0.15f, 2.0f, 0.3f}, 0, DARK_STEEL);
    for (float z : {-1.2f, 1.2f})
        Scenery::OrientedBox(mesh, at + Vector3{1.0f, 0, z}, {0.5f, 0.6f, 0.25f}, 0, DARK_STEEL);
}

void DressAirfield(Dressing& d, Placer& place) {
    AddRunwayMarkings(d.solid);
    AddRunwayLights(d.lamps);
    // Hangars beside the runway on their own apron, doors towards it, with the tower and parked planes.
    Scenery::GroundQuad(d.solid, {-80.0f, -100.0f}, {-36.0f, 60.0f}, MARKING_Y - 0.004f,
                        {0.62f, 0.63f, 0.64f, 1});
    // Turned 90 degrees, a hangar's 34 m depth lies along x from -79 to -45 and its 30 m width
    // along z, leaving 10 m between neighbours. That fits the apron, so the two need to be changed
    // together.
    for (int i = 0; i < 3; ++i) {
        const Vector3 at{-62.0f, GROUND_Y, -70.0f + i * 40.0f};
        if (place.Clear(at, 20.0f))
            Scenery::ArchedShed(d.solid, at, {30.0f, 14.0f, 34.0f}, 90.0f, Color{0.66f, 0.7f, 0.74f, 1},
                                Color{0.3f, 0.32f, 0.35f, 1});
    }
    const Vector3 tower{-58.0f, GROUND_Y, 90.0f};
    Scenery::OrientedBox(d.solid, tower, {6.0f, 18.0f, 6.0f}, 0, WHITE_PAINT);
    // The tower is stacked by height: the shaft ends at 18, the cab at 22 and the roof at 22.6,
    // where the red lamp begins.
    Scenery::Frustum(d.solid, tower + Vector3{0, 18.0f, 0}, 5.0f, 6.5f, 4.0f, 8, GLASS_BLUE, 22.5f);
    Scenery::Frustum(d.solid, tower + Vector3{0, 22.0f, 0}, 6.8f, 6.8f, 0.6f, 8, DARK_STEEL, 22.5f);
    Scenery::Frustum(d.lamps, tower + Vector3{0, 22.6f, 0}, 0.3f, 0.3f, 3.0f, 4, {1.0f, 0.2f, 0.15f, 1});
    AddPlane(d.solid, {-42.0f, GROUND_Y, -88.0f}, {0.85f, 0.2f, 0.16f, 1});
    AddPlane(d.solid, {-42.0f, GROUND_Y, 40.0f}, {0.95f, 0.8f, 0.2f, 1});
    // A windsock beside the runway.
    const Vector3 sock{45.0f, GROUND_Y, 0.0f};
    // The radius of 4 covers the sock itself, whose last piece ends 3.75 m from the pole.
    if (place.Clear(sock, 4.0f)) {
        Scenery::OrientedBox(d.solid, sock, {0.2f, 7.0f, 0.2f}, 0, WHITE_PAINT);
        // Each piece is 0.15 m lower and slimmer than the one before, so the sock droops and
        // narrows; the last is 0.45 m across.
        for (int i = 0; i < 4; ++i)
            Scenery::OrientedBox(d.solid, sock + Vector3{0.6f + i * 0.9f, 6.2f - i * 0.15f, 0},
                                 Vector3{0.9f, 0.9f - i * 0.15f, 0.9f - i * 0.15f}, 0,
                                 i % 2 == 0 ? Color{1.0f, 0.45f, 0.1f, 1} : WHITE_PAINT);
    }
}

void AddDressingMesh(engine::Scene& scene, engine::SceneObject& world, const char* name, Mesh&& mesh,
                     float emission) {
    // A dressing without lamps, such as the canyon, or a track without dressing leaves a mesh
    // empty, and then no object is created for it.
    if (mesh.vertices.empty()) return;
    content::AddMeshObject(scene, name, &world, std::make_shared<const Mesh>(std::move(mesh)),
                           engine::Layers::NameToLayer("Scenery"), emission);
}

}  // namespace

// An unknown name is only logged: both meshes stay empty, and the skid marks are still created.
void DressTrack(engine::Scene& scene, engine::SceneObject& world, const TrackSurroundings& around) {
    const std::string& kind = around.track.dressing;
    Dressing d;
    Placer place(around);
    if (kind == "harbour")
        DressHarbour(d, place);
    else if (kind == "canyon")
        DressCanyon(d, place);
    else if (kind == "forest")
        DressForest(d, place);
    else if (kind == "airfield")
        DressAirfield(d, place);
    else if (!kind.empty())
        engine::Log::Warning("Track '{}': dressing '{}' is unknown; only the listed scenery is built",
                             around.track.name, kind);
    AddDressingMesh(scene, world, "Dressing", std::move(d.solid), 0.0f);
    AddDressingMesh(scene, world, "DressingLamps", std::move(d.lamps), 1.0f);

    auto& marks = scene.CreateObject("SkidMarks", &world).AddComponent<game::SkidMarks>();
    const Color g = around.track.groundColor;
    // Dust is the ground colour pushed towards a pale, warm tone; the default green (0.36, 0.62,
    // 0.29) becomes about (0.62, 0.69, 0.45). The caps only take effect when a ground component is
    // above 1.
    marks.dustColor = {std::min(g.r * 0.6f + 0.4f, 1.0f), std::min(g.g * 0.55f + 0.35f, 1.0f),
                       std::min(g.b * 0.5f + 0.3f, 1.0f), 1.0f};
}

}  // namespace content

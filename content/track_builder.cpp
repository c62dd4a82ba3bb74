#include "content/track_builder.h"

#include <algorithm>

#include "content/control_tutorial_zones.h"
#include "content/power_boost_offer.h"
#include "content/race_screen.h"
#include "content/results_screen.h"
#include "content/track_dressing.h"
#include "content/track_geometry.h"
#include "content/track_race_controller.h"
#include "content/track_race_wiring.h"
#include "content/track_scenery.h"
#include "content/track_weather.h"
#include "engine/render/render_settings.h"
#include "engine/scene.h"
#include "game/race/race_advert_hold.h"

namespace content {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float SAMPLE_SPACING = 2.0f;   // metres between centre-line samples of the road mesh
constexpr float GROUND_MARGIN = 150.0f;  // metres of ground beyond the track's bounds

// Bounds of the layout with the ground's margin, for the ground, the trees and the dressing.
void GroundBounds(const std::vector<Vector3>& line, Vector2& lo, Vector2& hi) {
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    for (const Vector3& p : line) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.z)};
    }
    lo = {lo.x - GROUND_MARGIN, lo.y - GROUND_MARGIN};
    hi = {hi.x + GROUND_MARGIN, hi.y + GROUND_MARGIN};
}

}  // namespace

void BuildTrackScene(engine::Scene& scene, const TrackDefinition& track, bool forceMirror) {
    engine::Scene::Batch batch(scene);
    const std::vector<Vector3> line = SampleCentreLine(track, SAMPLE_SPACING);
    const std::vector<float> cumulative = Cumulative(line);
    const float wallAt = track.roadWidth * 0.5f + track.wallOffset;
    const TrackLayout layout{track, line, cumulative, wallAt};

    engine::RenderSettings::Reset();
    engine::RenderSettings::Current().SetSky(track.skyTop, track.skyHorizon, track.fogColor);

    // The world the cars drive in: ground, road and walls, the track's scenery and its dressing.
    Vector2 lo, hi;
    GroundBounds(line, lo, hi);
    SceneObject& world = scene.CreateObject("Track");
    BuildRoad(scene, world, track, line, cumulative, wallAt, lo, hi);
    BuildScenery(scene, world, track, line, wallAt, lo, hi);
    DressTrack(scene, world, TrackSurroundings{track, line, wallAt, lo, hi});

    // What the race reads, in the order the race objects have always been made.
    BuildFinishLine(scene, layout);
    const TrackRoutes routes = BuildRoutes(scene, layout);
    if (IsControlTutorialTrack(track.name))
        PlaceControlTutorialZones(scene, *routes.startLine, track, line, wallAt);
    BuildSlowZones(scene, layout);
    BuildTyreBarriers(scene, track, line, cumulative, wallAt);
    SceneObject& checkpoints = BuildCheckpoints(scene, layout, forceMirror);
    BuildRaceController(scene, layout, routes, checkpoints, forceMirror);

    BuildWeather(scene, track);
    BuildRaceScreen(scene);
    BuildPowerBoostOffer(scene);
    // No advert interrupts the race itself.
    scene.CreateObject("AdvertHold").AddComponent<game::RaceAdvertHold>();
    // The results pop-up, hidden until the race ends for the player.
    BuildResultsScreen(scene);
}

}  // namespace content

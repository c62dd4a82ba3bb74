/*
 * Follows a track from its JSON description to the scene it is raced in. The scene tests register
 * the scenes, load one and look up its objects by name, tag or component, running a frame first
 * where they check lamps or brake zones. The geometric tests measure what was placed against the
 * sampled centre line or the nodes of the raced path. The remaining tests feed in damaged
 * descriptions and check that the log names the culprit and that a bad file does not stop other
 * tracks from being registered. The current stage and the resource root are shared static state,
 * which the tests using them put back.
 */
#include "content/track_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_loop.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "content/scenery_shapes.h"
#include "content/track_scenes.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/checkpoint.h"
#include "game/race/mirror_setter.h"
#include "game/race/qte_areas.h"
#include "game/race/race_manager.h"
#include "game/race/waypoint_circuit.h"
#include "game/vehicle/reduce_area.h"
#include "race/race_fixture.h"

namespace {

// Each name serves both as the track description to load and as the scene to race in. The layout
// test expects four distinct lengths, so that number changes with this list.
const char* const TRACKS[] = {"Harbour", "Canyon", "Forest", "Airfield"};

class TrackBuilderTest : public racetest::RaceWorld {};

TEST_F(TrackBuilderTest, EveryTrackIsALapOfSixHundredMetresToTwoKilometres) {
    std::set<int> lengths;
    for (const char* name : TRACKS) {
        const auto track = content::LoadTrack(name);
        ASSERT_TRUE(track) << name;
        const float length = content::CentreLineLength(content::SampleCentreLine(*track, 2.0f));
        EXPECT_GE(length, 600.0f) << name;
        EXPECT_LE(length, 2000.0f) << name;
        EXPECT_GE(track->gridSlots, 8) << name;
        // Lengths are compared in steps of 50 m: 810 m and 840 m both give 16 and would count as
        // one layout, while 840 m and 860 m give 16 and 17.
        lengths.insert(static_cast<int>(length / 50.0f));
    }
    EXPECT_EQ(lengths.size(), 4u);  // four different layouts, not one track four times
}

TEST_F(TrackBuilderTest, SceneHasTheObjectsTheRaceLooksFor) {
    RegisterScenes();
    for (const char* name : TRACKS) {
        for (const std::string& scene : {std::string(name), std::string(name) + " Mirror"}) {
            // For the mirrored scene only the registration is checked here; the objects below are
            // those of the normal scene.
            ASSERT_TRUE(engine::SceneManager::Has(scene)) << scene;
        }
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        engine::Scene& scene = engine::SceneManager::Active();
        engine::SceneObject* path = scene.Find("Path");
        ASSERT_NE(path, nullptr);
        const auto* circuit = path->GetComponent<game::WaypointCircuit>();
        ASSERT_NE(circuit, nullptr);
        EXPECT_GE(circuit->numPoints, 20) << name;
        // The bound is 50 m below the 600 m asked of the centre line, so the circuit's own measure
        // of its length need not agree exactly.
        EXPECT_GT(circuit->Length, 550.0f) << name;
        for (const char* container : {"SpawnPoints", "SpawnPointsMirror"}) {
            ASSERT_NE(scene.Find(container), nullptr);
            EXPECT_GE(scene.Find(container)->Children().size(), 8u) << name << container;
        }
        ASSERT_NE(scene.Find("PathMirror"), nullptr);
        EXPECT_EQ(scene.Find("PathMirror")->Children().size(), path->Children().size());

        engine::SceneObject* finish = scene.FindWithTag("FinishLine");
        ASSERT_NE(finish, nullptr);
        ASSERT_NE(finish->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(finish->GetComponent<engine::BoxCollider>()->IsTrigger());

        engine::SceneObject* road = scene.FindWithTag("Track");
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->Layer(), engine::Layers::NameToLayer("Track"));
        EXPECT_NE(road->GetComponent<engine::MeshCollider>(), nullptr);
        engine::SceneObject* walls = scene.Find("Track/Walls");
        ASSERT_NE(walls, nullptr);
        EXPECT_EQ(walls->Layer(), engine::Layers::NameToLayer("Boundaries"));
        EXPECT_NE(walls->GetComponent<engine::MeshCollider>(), nullptr);
        for (const char* visual : {"Track/Ground", "Track/Kerbs", "Track/Trees", "Track/RoadMarkings"}) {
            engine::SceneObject* object = scene.Find(visual);
            ASSERT_NE(object, nullptr) << visual;
            ASSERT_NE(object->GetComponent<engine::MeshRenderer>(), nullptr) << visual;
            EXPECT_GT(object->GetComponent<engine::MeshRenderer>()->mesh->TriangleCount(), 0u)
                << name << visual;
        }

        // Timed gates are numbered among themselves, in the order of the container's children. For
        // a timed gate, a speed trap and another timed gate, the expected indices are 0 and 1,
        // because the trap uses up no number.
        int timed = 0, traps = 0;
        for (engine::SceneObject* gate : scene.Find("Checkpoints")->Children()) {
            const auto* checkpoint = gate->GetComponent<game::Checkpoint>();
            ASSERT_NE(checkpoint, nullptr);
            if (checkpoint->checkpointType == game::Checkpoint::CheckpointType::TimeCheckpoint) {
                EXPECT_EQ(gate->name, "Checkpoint(TimeCheckpoint)_" + std::to_string(timed));
                EXPECT_EQ(checkpoint->index, timed);
                ++timed;
            } else {
                // Whatever is not a time checkpoint is counted as a trap.
                ++traps;
            }
        }
        EXPECT_GE(timed, 2) << name;
        EXPECT_GE(traps, 1) << name;
        ASSERT_NE(game::RaceManager::instance, nullptr);
        EXPECT_TRUE(game::RaceManager::instance->loadRacePreferences);
        EXPECT_EQ(game::RaceManager::instance->opponentCars.size(), 8u);
    }
}

// Every gate's lamps face the cars coming up to it: the approach side on a normal race, the other side
// on a mirrored one (the mirrored scene, or a mirror stage raced on the normal scene). Each lamp
// double-blinks on a beat of its own.
TEST_F(TrackBuilderTest, GateLampsFaceTheOncomingCarsAndBlink) {
    RegisterScenes();
    game::StageInfo mirrorStage;
    mirrorStage.mirrorMode = true;
    const struct {
        const char* scene;
        const game::StageInfo* stage;
        // The lamp holder's forward against the gate's: 1 puts the lamps towards the normal approach.
        float facing;
    } cases[] = {
        {"Harbour", nullptr, 1.0f}, {"Harbour Mirror", nullptr, -1.0f}, {"Harbour", &mirrorStage, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.stage != nullptr ? " on a mirror stage" : ""));
        // The stage is set before the scene loads, so that the scene starts up with it. It is null
        // for the first two cases, where the scene alone decides the direction.
        game::StageManager::currentStage = c.stage;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene));
        engine::EngineLoop::Frame(0.02f);
        std::vector<engine::MeshRenderer*> lamps;
        for (engine::SceneObject* gate : engine::SceneManager::Active().Find("Checkpoints")->Children()) {
            engine::SceneObject* holder = gate->Find("Lamps");
            ASSERT_NE(holder, nullptr) << gate->name;
            // The lamps sit on the holder's back face.
            const float facing =
                engine::Vector3::Dot(holder->GetTransform().Forward(), gate->GetTransform().Forward());
            // The dot product of two unit directions is 1 when they agree and -1 when they are
            // opposed. The tolerance is tight: a holder turned by 5 degrees gives about 0.996 and
            // fails.
            EXPECT_NEAR(facing, c.facing, 1e-3f) << gate->name;
            for (engine::SceneObject* lamp : holder->Children())
                lamps.push_back(lamp->GetComponent<engine::MeshRenderer>());
        }
        ASSERT_FALSE(lamps.empty());
        std::vector<int> changes(lamps.size(), 0);
        std::vector<bool> last(lamps.size());
        // The starting state is recorded before any of the counted frames, so the first comparison
        // cannot report a change that did not happen.
        for (std::size_t i = 0; i < lamps.size(); ++i) last[i] = lamps[i]->visible;
        for (int frame = 0; frame < 250; ++frame) {  // 5 s
            engine::EngineLoop::Frame(0.02f);
            for (std::size_t i = 0; i < lamps.size(); ++i) {
                if (lamps[i]->visible != last[i]) ++changes[i];
                last[i] = lamps[i]->visible;
            }
        }
        // Four changes of visibility make two full blinks, so a lamp that is stuck, or that blinks
        // only once in the 5 s, fails.
        for (std::size_t i = 0; i < lamps.size(); ++i) EXPECT_GE(changes[i], 4) << "lamp " << i;
    }
    // The pointer must not outlive mirrorStage, which is a local of this test.
    game::StageManager::currentStage = nullptr;
}

// Brake zones belong to one driving direction: only the raced direction's are live, each facing the way
// the cars come, and a slow zone's trigger is tagged for the cars to find.
TEST_F(TrackBuilderTest, BrakeZonesOfTheRacedDirectionFaceTheOncomingCars) {
    RegisterScenes();
    for (const char* name : {"Harbour", "Harbour Mirror"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        engine::EngineLoop::Frame(0.02f);
        engine::Scene& scene = engine::SceneManager::Active();
        std::vector<game::QtEAreas*> zones;
        scene.FindComponents<game::QtEAreas>(zones, false);
        ASSERT_EQ(zones.size(), 2u) << "the two corners of the raced direction";
        // Taken from the race manager and not looked up by name, so the zones are compared with
        // the path this scene really races, mirrored or not.
        const engine::SceneObject* path = game::RaceManager::instance->pathContainer;
        for (const game::QtEAreas* zone : zones) {
            const engine::Transform& at = zone->GetTransform();
            const engine::Transform* nearest = nullptr;
            for (const engine::SceneObject* node : path->Children())
                if (nearest == nullptr ||
                    engine::Vector3::Distance(node->GetTransform().Position(), at.Position()) <
                        engine::Vector3::Distance(nearest->Position(), at.Position()))
                    nearest = &node->GetTransform();
            // Stays null only when the path has no nodes; without this check the next line would
            // dereference it.
            ASSERT_NE(nearest, nullptr);
            // A dot product of 0.5 is an angle of 60 degrees. That leaves room for the road
            // turning between a zone and its nearest node, while a zone facing backwards comes out
            // negative.
            EXPECT_GT(engine::Vector3::Dot(at.Forward(), nearest->Forward()), 0.5f) << zone->Object().name;
        }
        std::vector<game::ReduceArea*> slow;
        scene.FindComponents<game::ReduceArea>(slow, false);
        ASSERT_EQ(slow.size(), 1u);
        EXPECT_TRUE(slow[0]->Object().CompareTag(game::ReduceArea::TAG));
        EXPECT_GT(slow[0]->percentage, 0.0f);
    }
}

// The centre of the circle through three points of the ground plane (a bend's centre of curvature).
engine::Vector3 CircleCentre(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c) {
    // Four times the signed area of the triangle, so the points must not lie on one line, where it
    // is 0 and the division has no finite result. For (0, 0), (2, 0) and (0, 2) it is 8, and the
    // centre comes out at (1, 1).
    const float d = 2.0f * (a.x * (b.z - c.z) + b.x * (c.z - a.z) + c.x * (a.z - b.z));
    const auto sq = [](engine::Vector3 p) { return p.x * p.x + p.z * p.z; };
    return {(sq(a) * (b.z - c.z) + sq(b) * (c.z - a.z) + sq(c) * (a.z - b.z)) / d, 0.0f,
            (sq(a) * (c.x - b.x) + sq(b) * (a.x - c.x) + sq(c) * (b.x - a.x)) / d};
}

// A car that misses its brakes runs wide: the tyre stacks it meets stand on the run-off outside each
// brake-zone corner, off the road and inside the walls, on the layer that gives the player's car its
// ghost penalty.
TEST_F(TrackBuilderTest, TyreStacksOnTheLayerCarCollisionLineTheOutsideOfEveryBrakeZoneCorner) {
    RegisterScenes();
    for (const char* name : TRACKS) {
        SCOPED_TRACE(name);
        const auto track = content::LoadTrack(name);
        ASSERT_TRUE(track);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(name));
        const engine::SceneObject* barriers = engine::SceneManager::Active().Find("TyreBarriers");
        ASSERT_NE(barriers, nullptr);
        EXPECT_EQ(barriers->Layer(), engine::Layers::NameToLayer("CarCollision"));
        std::vector<engine::BoxCollider*> stacks;
        barriers->GetComponents(stacks);
        ASSERT_FALSE(stacks.empty());
        const std::vector<engine::Vector3> line = content::SampleCentreLine(*track, 2.0f);
        const float lap = content::CentreLineLength(line);
        const float half = track->roadWidth * 0.5f;
        // Counts pairs of a stack and a nearby corner, so a stack close to two corners counts
        // twice.
        std::size_t outside = 0;
        for (const engine::BoxCollider* stack : stacks) {
            EXPECT_FALSE(stack->IsTrigger());
            const engine::Vector3 at = stack->Center();
            // The height is dropped because only the distance across the ground matters.
            const float off = content::Scenery::DistanceToLine({at.x, 0.0f, at.z}, line);
            EXPECT_GT(off, half + 0.5f) << "on the road at " << at.x << ", " << at.z;
            // With the check above, this leaves a band for the stack's centre. For a road 12 m
            // wide with walls 6 m off its edge, it must lie between 6.5 m and 11.5 m from the
            // centre line.
            EXPECT_LT(off, half + track->wallOffset - 0.5f) << "in the wall at " << at.x << ", " << at.z;
            // Outside the bend: farther from the bend's centre of curvature than the road nearest to it.
            for (const auto& zone : track->brakeZones) {
                const auto point = [&](float metres) {
                    // Turns metres along the lap into a sample index. Adding a lap first keeps the
                    // remainder positive just before the start: on an 800 m lap, -10 m becomes 790
                    // m, which is sample 395 of 400.
                    const std::size_t i = static_cast<std::size_t>(std::fmod(metres + lap, lap) / lap *
                                                                   static_cast<float>(line.size()));
                    // Rounding in the float arithmetic could give an index one past the end, hence
                    // the limit.
                    return line[std::min(i, line.size() - 1)];
                };
                // The corner is stored as a fraction of the lap.
                const float corner = zone.corner * lap;
                const engine::Vector3 middle = point(corner);
                // A stack more than 25 m from this corner is not judged by it; another corner may
                // claim it.
                if (engine::Vector3::Distance(middle, {at.x, 0.0f, at.z}) > 25.0f) continue;
                // Points 20 m before and after the corner give the circle that the bend follows
                // there.
                const engine::Vector3 centre = CircleCentre(point(corner - 20.0f), middle, point(corner + 20.0f));
                const auto flat = [](engine::Vector3 p, engine::Vector3 q) {
                    return std::hypot(p.x - q.x, p.z - q.z);
                };
                // On a bend of 30 m radius with a road 12 m wide, the stack must be more than 36 m
                // from the centre of curvature. A stack on the inside would be nearer than the
                // road and fail.
                EXPECT_GT(flat(at, centre), flat(middle, centre) + half) << at.x << ", " << at.z;
                ++outside;
            }
        }
        EXPECT_GE(outside, track->brakeZones.size()) << "stacks by every brake-zone corner";
    }
}

TEST_F(TrackBuilderTest, DamagedTrackDescriptionsAreRefusedOrKeepDefaults) {
    engine::LogCapture log;
    content::TrackDefinition track;
    // The root has to be an object, and the next line shows that two control points are too few
    // for a lap.
    EXPECT_FALSE(content::ParseTrack(nlohmann::json::array(), track));
    EXPECT_FALSE(content::ParseTrack(nlohmann::json{{"controlPoints", {{0, 0}, {1, 1}}}}, track));
    const nlohmann::json odd = {
        {"controlPoints", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
        {"roadWidth", "wide"},
        {"gates", {{{"type", "Teleporter"}, {"at", 0.5}}, {{"type", "Speedtrap"}, {"at", 1.25}}}}};
    content::TrackDefinition parsed;
    ASSERT_TRUE(content::ParseTrack(odd, parsed));
    // A value of the wrong type falls back to the default, unlike a number out of range, which
    // refuses the whole track in the next test.
    EXPECT_FLOAT_EQ(parsed.roadWidth, content::TrackDefinition{}.roadWidth);
    // The gate of unknown type is dropped and logged, while the rest of the track is kept.
    ASSERT_EQ(parsed.gates.size(), 1u);
    EXPECT_TRUE(parsed.gates[0].speedTrap);
    // Positions are fractions of a lap and wrap round, so 1.25 becomes 0.25.
    EXPECT_FLOAT_EQ(parsed.gates[0].at, 0.25f);
    EXPECT_TRUE(log.Contains("Teleporter"));
    // A name that leads out of the tracks' folder gives no track, just like a name that does not
    // exist.
    EXPECT_FALSE(content::LoadTrack("../Stages/Stage01"));
    EXPECT_FALSE(content::LoadTrack("NoSuchTrack"));
}

// A square lap of 400 m that the builder accepts; each case below damages one field of it.
nlohmann::json GoodTrack() {
    return {{"controlPoints", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}}};
}

TEST_F(TrackBuilderTest, TrackFilesOutsideWhatTheBuilderCanMakeAreRefusedNamingTheField) {
    using nlohmann::json;
    struct Case {
        // Written as a path into the file; the part before the first bracket or dot is the
        // top-level member that the case replaces.
        const char* field;  // named in the log line
        json value;
    };
    // A repeated control point is reported at the later of the two, so four equal points name
    // index 1. In the pads case the first entry is sound, which shows that the reported index is
    // the damaged entry's and not simply 0.
    const Case cases[] = {
        {"controlPoints[1]", json{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},  // every point the same
        {"controlPoints[2]", json{{0, 0}, {100, 0}, {100, 0}, {0, 100}}},
        {"controlPoints[3]", json{{0, 0}, {100, 0}, {100, 100}, nullptr}},
        {"controlPoints[0]", json{{1e39, 0}, {100, 0}, {100, 100}, {0, 100}}},  // infinite as a float
        {"controlPoints[1]", json{{0, 0}, {1e7, 0}, {100, 100}, {0, 100}}},
        {"controlPoints", json{{0, 0}, {10, 0}, {10, 10}, {0, 10}}},  // a 40 m lap
        {"roadWidth", 1e30},
        {"roadWidth", -5},
        {"wallOffset", 1e6},
        {"trees", 100000},
        {"props[0]", json::array({nullptr})},
        {"pads[1]", json::array({{{"min", {300, 300}}, {"max", {320, 320}}}, nullptr})},
        {"props[0].at", json::array({{{"at", {1e9, 0}}}})},
        {"props[0].size", json::array({{{"at", {400, 400}}, {"size", {1e5, 4, 4}}}})},
        {"grid.slots", json{{"slots", 500}}},
        {"gates[0]", json::array({42})},
    };
    for (const Case& c : cases) {
        json file = GoodTrack();
        const std::string field = c.field;
        // For "props[0].at" this gives "props". In "roadWidth" nothing is found, and substr then
        // keeps the whole name.
        const std::string key = field.substr(0, field.find_first_of("[."));
        file[key] = c.value;
        engine::LogCapture log;
        content::TrackDefinition track;
        // Set before parsing, because the parser's log line is expected to name the file after it.
        track.name = "Damaged";
        EXPECT_FALSE(content::ParseTrack(file, track)) << c.field << " = " << c.value.dump();
        EXPECT_TRUE(log.Contains("Tracks/Damaged.json")) << c.field;
        // The space after the field makes the match exact: "controlPoints " is not found in a
        // message about "controlPoints[1]".
        EXPECT_TRUE(log.Contains(c.field + std::string(" "))) << c.field << ": " << c.value.dump();
    }
    content::TrackDefinition good;
    // The undamaged description parses, so each refusal above comes from the one member that was
    // replaced.
    EXPECT_TRUE(content::ParseTrack(GoodTrack(), good));
}

TEST_F(TrackBuilderTest, ABadTrackFileLeavesTheOtherTracksRacing) {
    // A folder of its own: other checkouts' suites run this case too.
    const test_support::TempFolder folder;
    const std::string root = folder.File("resources");
    std::filesystem::create_directories(root + "/Tracks");
    // A full copy of the resources, so the sound tracks are registered from the same root as the
    // broken one.
    std::filesystem::copy(engine::Resources::Root(), root,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before registration reads it.
    std::ofstream(root + "/Tracks/Broken.json")
        << R"({"controlPoints": [[0,0],[0,0],[0,0],[0,0]], "props": [null]})";
    const std::string previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    engine::LogCapture log;
    content::RegisterTrackScenes();
    // The root is put back before the checks, so a failed one cannot leave later tests reading
    // from the temporary folder.
    engine::Resources::SetRoot(previous);
    EXPECT_FALSE(engine::SceneManager::Has("Broken"));
    EXPECT_TRUE(engine::SceneManager::Has("Harbour"));
    EXPECT_TRUE(log.Contains("Tracks/Broken.json"));
}

}  // namespace

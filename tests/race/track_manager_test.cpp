// The track selector of a scene that carries several tracks: only the raced stage's canvas and scenery
// stay on, and the placeholder camera goes.

#include "game/race/track_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "race/race_fixture.h"

namespace {

// Each test starts from two stages, Harbour and Forest, and an active scene named Tracks that is
// empty until Select fills it.
class TrackManagerTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        SetStageScenes({"Harbour", "Forest"});
        engine::SceneManager::Register("Tracks", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Tracks"));
    }
    // A selector over canvases and groups of these tracks, enabled and given two seconds.
    game::TrackManager& Select(std::initializer_list<const char*> tracks) {
        engine::Scene& scene = engine::SceneManager::Active();
        engine::SceneObject& holder = scene.CreateObject("TrackManager");
        // The holder stays inactive while its lists and camera are filled, so the manager is first
        // enabled with everything in place.
        holder.SetActive(false);
        auto& manager = holder.AddComponent<game::TrackManager>();
        for (const char* track : tracks) {
            // Both lists grow together, so index i means the same track in each: Harbour gives
            // Canvas_Harbour and Harbour_Group.
            manager.canvases.push_back(&scene.CreateObject(std::string("Canvas_") + track));
            manager.trackGroups.push_back(&scene.CreateObject(std::string(track) + "_Group"));
        }
        manager.fakeCamera = &scene.CreateObject("FakeCamera");
        holder.SetActive(true);
        // The 100 frames of 0.02 s run before the manager is returned, so whatever the selector
        // reads must be set before Select is called.
        for (int i = 0; i < 100; ++i) engine::EngineLoop::Frame(0.02f);
        return manager;
    }
};

TEST_F(TrackManagerTest, OnlyTheRacedStagesTrackStaysOn) {
    // Index 1 is Forest, the second name given to SetStageScenes, so index 0 of each list must go
    // off and index 1 stay on.
    game::StageManager::currentStage = game::GuiManager::Stages()[1].get();
    game::TrackManager& manager = Select({"Harbour", "Forest"});
    EXPECT_EQ(manager.currentTrack, "Forest");
    EXPECT_FALSE(manager.canvases[0]->ActiveSelf());
    EXPECT_TRUE(manager.canvases[1]->ActiveSelf());
    EXPECT_FALSE(manager.trackGroups[0]->ActiveSelf());
    EXPECT_TRUE(manager.trackGroups[1]->ActiveSelf());
    EXPECT_FALSE(manager.fakeCamera->ActiveSelf());
}

TEST_F(TrackManagerTest, WithoutACanvasNamedAfterTheTrackNoneStaysOn) {
    game::TrackManager& manager = Select({"Canyon", "Airfield"});
    EXPECT_EQ(manager.currentTrack, "Harbour") << "no stage being raced: the first stage's track";
    // The track falls back to Harbour, but only Canvas_Canyon and Canvas_Airfield exist, so
    // nothing matches and both go off.
    for (const engine::SceneObject* canvas : manager.canvases) EXPECT_FALSE(canvas->ActiveSelf());
}

}  // namespace

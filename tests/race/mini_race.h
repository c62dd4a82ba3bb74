#pragma once
// A small race scene built in code: a square circuit of path nodes, a race controller that spawns
// nothing (no player car template), the rank keeper, race screen, sound and the fitter of the racers'
// drivers; racers are added by hand as bare objects with the race's per-racer components.

#include <string>
#include <vector>

#include "engine/engine_loop.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "game/race/progress_tracker.h"
#include "game/race/race_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "game/race/waypoint_circuit.h"
#include "game/ui/race_ui.h"
#include "game/ui/racer_fitter.h"
#include "game/audio/sound_manager.h"

namespace racetest {

struct MiniRace {
    static constexpr int NODES = 8;  // 25 m apart round a 50 m square
    game::RaceManager* race = nullptr;
    engine::SceneObject* path = nullptr;
    engine::SceneObject* finish = nullptr;
    std::vector<engine::SceneObject*> nodes;

    // Registers and loads a scene "Mini"; `configure` may set the controller's fields before it starts.
    template <class F>
    void Load(game::RaceType type, int laps, F configure) {
        engine::SceneManager::Register("Mini", [this, type, laps, configure](engine::Scene& scene) {
            engine::Scene::Batch batch(scene);
            path = &scene.CreateObject("Path");
            nodes.clear();
            for (int i = 0; i < NODES; ++i) {
                const int side = i / 2, step = i % 2;
                const float s = 25.0f * static_cast<float>(step);
                const engine::Vector3 corners[] = {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}};
                const engine::Vector3 dir[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
                engine::SceneObject& node = scene.CreateObject("Node" + std::to_string(i), path);
                node.GetTransform().localPosition = corners[side] + dir[side] * s;
                nodes.push_back(&node);
            }
            path->AddComponent<game::WaypointCircuit>();
            finish = &scene.CreateObject("Finish");
            finish->tag = "FinishLine";
            finish->AddComponent<engine::BoxCollider>().SetTrigger(true);
            engine::SceneObject& controller = scene.CreateObject("RaceManager");
            race = &controller.AddComponent<game::RaceManager>();
            race->pathContainer = path;
            race->_raceType = type;
            race->totalLaps = laps;
            configure(*race);
            scene.CreateObject("RankManager").AddComponent<game::RankManager>();
            scene.CreateObject("RaceUI").AddComponent<game::RaceUI>();
            scene.CreateObject("RacerFitter").AddComponent<game::RacerFitter>();
            scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
        });
        engine::SceneManager::LoadSceneNow("Mini");
        engine::EngineLoop::Frame(0.02f);
    }
    void Load(game::RaceType type, int laps) {
        Load(type, laps, [](game::RaceManager&) {});
    }

    // A racer without a car: just the race's components, placed at a node.
    game::Statistics& AddRacer(const std::string& name, bool player, int atNode = 0) {
        engine::Scene& scene = engine::SceneManager::Active();
        engine::Scene::Batch batch(scene);
        engine::SceneObject& racer = scene.CreateObject(name);
        if (player) racer.tag = "Player";
        racer.GetTransform().localPosition =
            nodes[static_cast<std::size_t>(atNode)]->GetTransform().Position();
        auto& stats = racer.AddComponent<game::Statistics>();
        stats.racerDetails.racerName = name;
        racer.AddComponent<game::ProgressTracker>();
        return stats;
    }

    static void Frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) engine::EngineLoop::Frame(dt);
    }

    // Moves the racer's look-ahead marker onto each node in turn, a frame each, as driving a lap would.
    void PassNodes(game::Statistics& stats, int from, int to) {
        for (int i = from; i <= to; ++i) {
            stats.target->SetPosition(nodes[static_cast<std::size_t>(i % NODES)]->GetTransform().Position());
            // The tracker would move the marker back along the route; hold it still for this frame.
            stats.GetComponent<game::ProgressTracker>()->SetEnabled(false);
            Frames(1);
        }
        stats.GetComponent<game::ProgressTracker>()->SetEnabled(true);
    }

    void CrossFinish(game::Statistics& stats) {
        stats.OnTriggerEnter(*finish->GetComponent<engine::BoxCollider>());
    }
};

}  // namespace racetest

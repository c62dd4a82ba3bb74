#pragma once
// On the player's car in a time trial: records every lap at the fixed step, moves the ghost car along
// the best lap from the start of each lap, compares the lap time at each timed gate with the ghost's and
// makes a lap that beats the ghost the new ghost at the line (its file written in the frame after).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "game/race/ghost_lap.h"
#include "game/race/ghost_recorder.h"
#include "game/race/ghost_replay.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace game {

class Statistics;

class TimeTrialLap : public engine::Component {
public:
    // How much of the ghost car shows through (alpha of its paint).
    static constexpr float GHOST_ALPHA = 0.35f;
    static constexpr const char* GHOST_CAR_NAME = "GhostCar";

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    const GhostLap& Ghost() const { return ghost_; }
    const GhostRecorder& Recorder() const { return recorder_; }
    // The ghost car in the scene; none when the options hide it.
    engine::SceneObject* GhostCar() const { return ghostCar_; }
    // Whether the ghost car shows: it leaves the road once its lap is over.
    bool GhostShown() const { return ghostShown_; }

private:
    void CheckLap();
    void StartLap();
    void EndLap();
    void MoveGhostCar();
    void BuildGhostCar();
    void FitGhostCar();
    void ShowGhostCar(bool shown);

    const Statistics* stats_ = nullptr;
    GhostRecorder recorder_;
    GhostLap ghost_;
    GhostReplay replay_;
    engine::SceneObject* ghostCar_ = nullptr;
    // The ghost's meshes and the car's they copy, shown and hidden in place (switching objects on and off
    // mid-race would reorder the scene's lists); a ghost part shows where the car's own does (a cockpit
    // only in the driver's view).
    struct GhostPart {
        engine::MeshRenderer* look;
        const engine::MeshRenderer* source;
    };
    std::vector<GhostPart> ghostParts_;
    bool ghostShown_ = false;
    int lapSeen_ = 0;
    // The gates passed this lap, by index: a car touches a gate with each of its colliders.
    std::uint64_t gatesPassed_ = 0;
    bool saveGhost_ = false;
    bool showGhost_ = true;
};

}  // namespace game

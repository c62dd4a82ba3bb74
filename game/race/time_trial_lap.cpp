#include "game/race/time_trial_lap.h"

#include <vector>

#include "engine/physics/collider.h"
#include "engine/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/race/checkpoint.h"
#include "game/race/ghost_file.h"
#include "game/race/race_manager.h"
#include "game/race/statistics.h"
#include "game/race/time_trial.h"

namespace game {

void TimeTrialLap::OnStart() {
    stats_ = GetComponent<Statistics>();
    const std::string& scene = GetScene().Name();
    recorder_.Begin(TimeTrial::TrackOfScene(scene), TimeTrial::IsMirrorScene(scene),
                    engine::Prefs::GetString("PlayerVehicle"));
    ghost_ = recorder_.Lap();
    GhostFile::Load(ghost_);
    ghost_.Reserve();
    replay_.Play(&ghost_);
    showGhost_ = TimeTrial::ShowGhost();
    // Built on the grid, with the car's meshes made: nothing is created once the race runs.
    if (showGhost_) BuildGhostCar();
    TimeTrial::CallGhostReady(ghost_.LapSeconds());
}

void TimeTrialLap::OnDestroy() {
    if (ghostCar_ != nullptr) GetScene().Destroy(*ghostCar_);
    ghostCar_ = nullptr;
}

void TimeTrialLap::OnPhysicsStep() {
    CheckLap();
    if (lapSeen_ == 0 || stats_->finishedRace || stats_->knockedOut) return;
    const engine::Transform& car = GetTransform();
    recorder_.Record(car.Position(), car.Rotation());
    MoveGhostCar();
}

// The lap's edges come from the racer's own lap count, which the finish line moves on after a physics
// step: the poses recorded until then are the lap. Looked at before each step and after the frame's
// steps, so the last lap of the race is timed in the frame it ends.
void TimeTrialLap::CheckLap() {
    const RaceManager* race = RaceManager::instance;
    if (stats_ == nullptr || race == nullptr || !race->raceStarted || stats_->lap == lapSeen_) return;
    if (lapSeen_ > 0) EndLap();
    lapSeen_ = stats_->lap;
    StartLap();
}

void TimeTrialLap::StartLap() {
    if (lapSeen_ == 1) FitGhostCar();
    gatesPassed_ = 0;
    recorder_.StartLap();
    replay_.Restart();
}

void TimeTrialLap::EndLap() {
    if (!recorder_.Complete()) return;
    TimeTrialLapTime timed;
    timed.lapSeconds = recorder_.LapSeconds();
    timed.newGhost = ghost_.Empty() || timed.lapSeconds < ghost_.LapSeconds();
    if (timed.newGhost) {
        // Both buffers hold the longest lap, so the copy allocates nothing.
        ghost_.splits = recorder_.Lap().splits;
        ghost_.poses = recorder_.Lap().poses;
        saveGhost_ = true;
    }
    timed.bestSeconds = ghost_.LapSeconds();
    TimeTrial::CallLapTimed(timed);
}

void TimeTrialLap::OnTriggerEnter(engine::Collider& other) {
    const Checkpoint* gate = other.Object().GetComponent<Checkpoint>();
    if (gate == nullptr || gate->checkpointType != Checkpoint::CheckpointType::TimeCheckpoint ||
        lapSeen_ == 0)
        return;
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<unsigned>(gate->index) % 64u);
    if ((gatesPassed_ & bit) != 0) return;
    gatesPassed_ |= bit;
    TimeTrialSplit split;
    split.gate = recorder_.Split();
    split.lapSeconds = recorder_.LapSeconds();
    if (const auto ghostAt = replay_.SplitAt(split.gate)) {
        split.hasGhost = true;
        split.delta = split.lapSeconds - *ghostAt;
    }
    TimeTrial::CallSplit(split);
}

// Writing the file formats and syncs it: done in the frame after the lap, not in the physics step.
void TimeTrialLap::OnFrame() {
    CheckLap();
    if (!saveGhost_) return;
    saveGhost_ = false;
    GhostFile::Save(ghost_);
}

void TimeTrialLap::MoveGhostCar() {
    if (ghostCar_ == nullptr) return;
    const GhostPose* pose = replay_.Step();
    // A ghost whose lap is over leaves the road to the player.
    ShowGhostCar(pose != nullptr);
    if (pose != nullptr) ghostCar_->GetTransform().SetPositionAndRotation(pose->Position(), pose->Rotation());
}

void TimeTrialLap::ShowGhostCar(bool shown) {
    if (shown == ghostShown_) return;
    ghostShown_ = shown;
    for (const GhostPart& part : ghostParts_) part.look->visible = shown && part.source->visible;
}

// The ghost wears the player's car's meshes, see-through, on an object with no collider or body.
void TimeTrialLap::BuildGhostCar() {
    engine::SceneObject& ghost = GetScene().CreateObject(GHOST_CAR_NAME);
    std::vector<engine::MeshRenderer*> parts;
    Object().GetComponentsInChildren(parts);
    for (const engine::MeshRenderer* part : parts) {
        if (part->mesh == nullptr) continue;
        engine::SceneObject& copy = GetScene().CreateObject(part->Object().name, &ghost);
        auto& look = copy.AddComponent<engine::MeshRenderer>();
        look.mesh = part->mesh;
        look.tint = part->tint;
        look.tint.a = GHOST_ALPHA;
        look.visible = false;
        ghostParts_.push_back({&look, part});
    }
    ghostCar_ = &ghost;
}

// Each part where it sits on the car: the wheels take their size and place once the car has settled on
// the grid, so this is done again when the race starts.
void TimeTrialLap::FitGhostCar() {
    const engine::Transform& car = GetTransform();
    const engine::Quaternion toCar = car.Rotation().Inverse();
    for (const GhostPart& part : ghostParts_) {
        const engine::Transform& at = part.source->GetTransform();
        engine::Transform& copy = part.look->GetTransform();
        copy.localPosition = toCar * (at.Position() - car.Position());
        copy.localRotation = toCar * at.Rotation();
        copy.localScale = at.LossyScale();
    }
}

}  // namespace game

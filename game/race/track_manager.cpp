/*
 * Turns the current stage into a track name and uses that name to pick scene objects. OnEnable
 * settles the name first, because the routine it starts builds canvas, group and button names from
 * it. The routine ends in UpdateValues, so the race controller is given its button only after the
 * switching is done.
 */
#include "game/race/track_manager.h"

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/race_manager.h"

namespace game {

namespace {

// Seconds the placeholder camera's absence is left to settle before the camera button is linked.
constexpr float SETTLE_SECONDS = 1.0f;

void ShowOnly(engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void TrackManager::OnEnable() {
    const GuiManager::StageList& stages = GuiManager::Stages();
    cStage = 0;
    // Stages are matched by pointer, not by name; with no match the index stays 0, the first
    // stage.
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (stages[i].get() == StageManager::currentStage) cStage = static_cast<int>(i);
    currentTrack = stages.empty() ? std::string() : stages[static_cast<std::size_t>(cStage)]->sceneName;
    StartRoutine(ActivateGroups());
}

engine::Routine TrackManager::ActivateGroups() {
    // The wait stands outside the null check, so an empty slot takes a frame too: three canvases
    // and two groups make five end-of-frame waits before the camera is hidden.
    for (engine::SceneObject* canvas : canvases) {
        if (canvas != nullptr) ShowOnly(canvas, canvas->name == "Canvas_" + currentTrack);
        co_await engine::EndOfFrame();
    }
    for (engine::SceneObject* group : trackGroups) {
        if (group != nullptr) ShowOnly(group, group->name == currentTrack + "_Group");
        co_await engine::EndOfFrame();
    }
    ShowOnly(fakeCamera, false);
    co_await engine::Wait(SETTLE_SECONDS);
    UpdateValues();
}

void TrackManager::UpdateValues() {
    auto* race = GetScene().FindComponent<RaceManager>();
    if (race == nullptr) return;
    // The path goes through the canvas named after the track, so a differently named canvas leaves
    // goCamera null and logs the warning.
    race->goCamera = GetScene().Find("Canvases/Canvas_" + currentTrack + "/Race Panel/CameraButton");
    if (race->goCamera == nullptr)
        engine::Log::Warning("TrackManager: track '{}' has no camera button", currentTrack);
}

}  // namespace game

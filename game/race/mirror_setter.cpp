/*
 * Switches the circuit between its normal and mirrored layout: one set of path, spawn and start
 * line containers is turned on and its counterpart off. In mirror mode the race controller is also
 * pointed at the mirrored path and spawn points.
 */
#include "game/race/mirror_setter.h"

#include "engine/scene_object.h"
#include "game/progression/stage_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/race_manager.h"

namespace game {

namespace {
void Switch(engine::SceneObject* container, bool active) {
    // An absent container is skipped, and one already in the wanted state is not touched.
    if (container != nullptr && container->ActiveSelf() != active) container->SetActive(active);
}
}  // namespace

bool MirrorSetter::MirrorMode() const {
    return forceMirror || (StageManager::currentStage != nullptr && StageManager::currentStage->mirrorMode);
}

void MirrorSetter::Init() {
    const bool mirror = MirrorMode();
    Switch(pathMirrorContainer, mirror);
    Switch(spawnMirrorContainer, mirror);
    Switch(pathContainer, !mirror);
    Switch(spawnContainer, !mirror);
    Switch(lineasSalidaContainer, !mirror);
    Switch(lineasSalidaMirrorContainer, mirror);
    // Without mirroring, the controller keeps the containers it was set up with.
    if (mirror && RaceManager::instance != nullptr) {
        RaceManager::instance->pathContainer = pathMirrorContainer;
        RaceManager::instance->spawnpointContainer = spawnMirrorContainer;
    }
}

}  // namespace game

#pragma once
// Mirror mode: a mirror stage races the same road the other way round, on its own path and grid, with its
// own start-line markings. Switched by the stage being raced, or forced on by a mirrored track scene.

#include "engine/component.h"

namespace game {

class MirrorSetter : public engine::Component {
public:
    engine::SceneObject* pathContainer = nullptr;
    engine::SceneObject* spawnContainer = nullptr;
    engine::SceneObject* pathMirrorContainer = nullptr;
    engine::SceneObject* spawnMirrorContainer = nullptr;
    engine::SceneObject* lineasSalidaContainer = nullptr;
    engine::SceneObject* lineasSalidaMirrorContainer = nullptr;
    // Set by the "<Track> Mirror" scenes: mirror mode whatever the stage says.
    bool forceMirror = false;

    void Init();
    bool MirrorMode() const;
};

}  // namespace game

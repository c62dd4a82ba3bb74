#pragma once
// For a scene that carries several tracks (per-track canvases "Canvas_<track>" and scenery groups
// "<track>_Group"): when enabled it shows only the pieces of one track, over a few frames, then hides
// the placeholder camera and points the race controller's camera button at that track's canvas.
//
// The track is the one of the stage being raced (StageManager::currentStage), else the first stage's.
// The generated track scenes are one scene per track and do not need it: the scene a stage loads is
// built from that stage's track file. The quick-race counter stays StageManager's own.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace game {

class TrackManager : public engine::Component {
public:
    std::vector<engine::SceneObject*> canvases;
    std::vector<engine::SceneObject*> trackGroups;
    engine::SceneObject* fakeCamera = nullptr;

    int cStage = 0;
    std::string currentTrack;

    void OnEnable() override;

private:
    engine::Routine ActivateGroups();
    void UpdateValues();
};

}  // namespace game

#pragma once
// The season screen of the menu: a button per stage of the championship, the stage pop-up, and the
// championship's one-time story panels.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace game {
class ReOpenSeason;
}

namespace content {

struct SeasonScreenLinks {
    // What the season covers and hides (and shows again when it closes).
    engine::SceneObject* main = nullptr;
    // The menu's pole-position offer and loading overlay, shared with the quick race.
    engine::SceneObject* poleRewardPanel = nullptr;
    engine::SceneObject* loading = nullptr;
    // Space left at the top for the menu's wallet bar, canvas units.
    float topMargin = 0.0f;
};

// Builds the season panel (hidden) under `canvas`; the returned component opens and closes it.
game::ReOpenSeason& BuildSeasonScreen(engine::Scene& scene, engine::SceneObject& canvas,
                                      const SeasonScreenLinks& links);

}  // namespace content

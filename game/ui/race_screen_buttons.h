#pragma once
// The race screen's buttons follow the race screen's panel: the pause button while the race runs,
// resume, restart and menu on the pause panel, menu and retry on the failure panel (whose title and sentence
// are the race's own, "KNOCKED OUT" and why). The buttons themselves are plain widgets wired by the
// scene; this only shows the group that fits and offers the retry.

#include <string>

#include "engine/component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class RaceUI;

class RaceScreenButtons : public engine::Component {
public:
    engine::SceneObject* pauseButton = nullptr;
    engine::SceneObject* pausePanel = nullptr;
    engine::SceneObject* failPanel = nullptr;
    engine::Text* failTitle = nullptr;
    engine::Text* failText = nullptr;

    void OnFrame() override;
    // Races this race again from the grid, at normal speed: the failure panel's retry and the pause
    // panel's restart. A season stage costs one gas (or opens the gas pop-up and stays); a quick race is
    // free.
    void Retry();

private:
    void ShowFailure(const RaceUI& model);

    // The generic failure title, read from the translation table when the race gives none.
    std::string failedLabel_;
};

}  // namespace game

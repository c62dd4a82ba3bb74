#pragma once
// The stage pop-up of the season screen. A stage button picks the stage (currentLevel) and asks for the
// pop-up (OpenPopup); the pop-up shows the stage's name, mode, flag, track outline, star targets and
// best stars. Play spends one gas and opens the pole-position offer, or asks for the gas pop-up when
// the tank is empty; when the offer is done the loading overlay shows and the stage is launched.
//
// It sits on the season panel, not on the pop-up, so that it hears OpenPopup while the pop-up is hidden
// and hears the offer only while the season is on screen.

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/static_state.h"
#include "game/progression/stage_info.h"

namespace engine {
class Button;
class Image;
class Polyline;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class SeasonSetter : public engine::Component {
public:
    static inline constexpr float LOAD_DELAY = 0.5f;

    static inline const StageInfo* currentLevel = nullptr;
    static inline engine::Event<> OpenPopup;

    engine::SceneObject* popUp = nullptr;
    engine::Text* stageName = nullptr;
    engine::Text* modeName = nullptr;
    engine::Text* descriptionMode = nullptr;
    engine::Image* flagIcon = nullptr;
    // The track outline, drawn from the outlines below by the stage's circuit picture name.
    engine::Polyline* circuitIcon = nullptr;
    std::map<std::string, std::vector<engine::Vector2>> circuitOutlines;
    std::vector<engine::Toggle*> starsToggle;
    std::vector<engine::Text*> targets;
    engine::Button* playButton = nullptr;
    engine::SceneObject* poleRewardPanel = nullptr;
    engine::SceneObject* loading = nullptr;

    // "MODE LAPKNOCKOUT".
    static std::string ModeLine(StageInfo::Modes mode);
    // The translation table's description of `mode` (the general one for a mode it does not know).
    static int DescriptionSentence(StageInfo::Modes mode);
    // A target of the stage: the position to finish in ("2 POSITION").
    static std::string TargetLine(int position);

    void SetSkin();
    void SetStars();
    void ButtonAction();
    void OpenPoleReward();
    void ShowLoadingAndLoadLevel();
    void LoadStage();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reset() {
        currentLevel = nullptr;
        OpenPopup.Clear();
    }

private:
    void SetCircuit();
};

inline const engine::StaticState::Registrar seasonSetterReset{"SeasonSetter", &SeasonSetter::Reset};

}  // namespace game

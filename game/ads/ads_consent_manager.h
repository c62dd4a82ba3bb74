#pragma once
// The consent screen of the boot scene. The ad manager opens it at start-up when the player has never
// answered; Done records the answer with the advertising module and lets start-up go on. The screen has
// its own English / Spanish switch, starting in English; the check box label follows the game's
// language instead.
//
// It wires its own widgets while enabled: the check box, Done and the language button.

#include "engine/component.h"
#include "engine/static_state.h"

namespace engine {
class SceneObject;
class Text;
class Toggle;
class Button;
}  // namespace engine

namespace game {

class AdsConsentManager : public engine::Component {
public:
    // The live screen; the ad manager waits for it.
    static inline AdsConsentManager* Instance = nullptr;

    engine::SceneObject* termsAndCond = nullptr;
    engine::Text* consentText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Toggle* toggleAccept = nullptr;
    engine::Text* toggleAcceptText = nullptr;
    engine::Button* btnDone = nullptr;
    engine::Text* btnDoneText = nullptr;
    engine::Button* btnChangeLanguage = nullptr;
    engine::Text* btnChangeLanguageText = nullptr;
    // The label of the scene's button that offers the package's own consent dialog instead, if the
    // scene has one: it follows the screen's language like the rest.
    engine::Text* btnConsentDialogText = nullptr;
    // The language the next ChangeLanguage shows.
    bool isEnglish = true;

    void ShowDialog();
    void ChangeLanguage();
    void AcceptTerms(bool ticked);
    void ButtonDone();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reset() { Instance = nullptr; }

private:
    bool Ticked() const;
};

inline const engine::StaticState::Registrar adsConsentManagerReset{"AdsConsentManager",
                                                                   &AdsConsentManager::Reset};

}  // namespace game

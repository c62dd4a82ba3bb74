#include "game/ui/controls_card.h"

#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "game/ui/tutorial_manager.h"

namespace game {
namespace {

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

bool ControlsCard::Due() { return engine::Prefs::GetInt(SHOWN_KEY) == 0 && TutorialManager::InTutorialRace(); }

bool ControlsCard::Showing() const { return card != nullptr && card->ActiveSelf(); }

void ControlsCard::OnStart() {
    if (card == nullptr || !Due()) return;
    using engine::Input::Device;
    const Device device = engine::Input::LastDevice();
    SetShown(keyboardText, device == Device::Keyboard);
    SetShown(gamepadText, device == Device::Gamepad);
    SetShown(touchText, device == Device::Touch);
    card->SetActive(true);
    shown_ = this;
    engine::Prefs::SetInt(SHOWN_KEY, 1);
    // The countdown waits for the player, as under the pause menu.
    engine::Time::SetTimeScale(0.0f);
}

void ControlsCard::Close() {
    if (!Showing()) return;
    card->SetActive(false);
    shown_ = nullptr;
    engine::Time::SetTimeScale(1.0f);
}

// Left with the scene still up (the game closed meanwhile): the next scene must not inherit it.
void ControlsCard::OnDisable() {
    if (shown_ != this) return;
    shown_ = nullptr;
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace game

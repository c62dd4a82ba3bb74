/*
 * Turns a button press or the stored preference into one visible panel. Tilt, Touch and Normal go
 * through Select, which also marks the button, saves the scheme and reports it; the race variants
 * call ShowOnly alone. OnStart picks between the two routes by the object's name.
 */
#include "game/vehicle/control_selection.h"

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/image.h"
#include "game/vehicle/driving_settings_store.h"

namespace game {

namespace {

void SetSprite(engine::SceneObject* button, const std::string& sprite) {
    if (button == nullptr) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

void ControlSelection::OnEnable() { store_ = DrivingSettingsStore::Require("ControlSelection"); }

void ControlSelection::OnStart() {
    control = engine::Prefs::GetInt(TYPE_CONTROL_KEY, TOUCH);
    // Tilt is no longer offered at the start; a stored tilt choice opens the touch scheme.
    if (control == TILT) control = TOUCH;
    // The race route changes nothing stored: a saved 0 shows the touch panel here but stays 0 in
    // the preference.
    if (Object().name == RACE_PANEL) {
        if (control == JOYSTICK) {
            NormalRace();
        } else {
            TouchRace();
        }
        return;
    }
    // These calls run the full Select, so merely starting this screen writes the preference and
    // sends an event; a stored 0 is overwritten with 1 here.
    if (control == JOYSTICK) {
        Normal();
    } else {
        Touch();
    }
}

// Unset panels are skipped; a null `shown` matches none of the others, so they are all hidden.
void ControlSelection::ShowOnly(engine::SceneObject* shown) {
    for (engine::SceneObject* panel : {tilt, touch, normal})
        if (panel != nullptr) panel->SetActive(panel == shown);
}

void ControlSelection::TiltRace() { ShowOnly(tilt); }
void ControlSelection::TouchRace() { ShowOnly(touch); }
void ControlSelection::NormalRace() { ShowOnly(normal); }

void ControlSelection::Select(int scheme, engine::SceneObject* panel, engine::SceneObject* button,
                              const char* action) {
    ShowOnly(panel);
    for (engine::SceneObject* b : {tiltBtn, touchBtn, normalBtn}) SetSprite(b, b == button ? red : blue);
    control = scheme;
    engine::Prefs::SetInt(TYPE_CONTROL_KEY, scheme);
    if (store_ != nullptr) store_->SendEvent("ControlType", action, "", -1);
}

void ControlSelection::Tilt() { Select(TILT, tilt, tiltBtn, "Tilt"); }
void ControlSelection::Touch() { Select(TOUCH, touch, touchBtn, "Touch"); }
void ControlSelection::Normal() { Select(JOYSTICK, normal, normalBtn, "Joystick"); }

}  // namespace game

/*
 * Listens to the toggle on its own object while enabled and swaps the image's sprite name to
 * match.
 */
#include "game/ui/toggle_sprite.h"

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"

namespace game {

void ToggleSprite::OnEnable() {
    if (auto* toggle = GetComponent<engine::Toggle>()) {
        toggle->OnValueChanged.Add<&ToggleSprite::Show>(this);
        // The event reports changes only, so the present state is drawn once here.
        Show(toggle->IsOn());
    }
}

void ToggleSprite::OnDisable() {
    if (auto* toggle = GetComponent<engine::Toggle>())
        toggle->OnValueChanged.Remove<&ToggleSprite::Show>(this);
}

void ToggleSprite::Show(bool on) {
    // Looked up on each call, so target may be set later.
    engine::Image* image = target != nullptr ? target : GetComponent<engine::Image>();
    if (image != nullptr) image->sprite = on ? onSprite : offSprite;
}

}  // namespace game

/*
 * Opens a configured address when the button on the same object is clicked. The button is looked
 * up once at creation; the click handler is attached only while the component is enabled.
 */
#include "game/services/go_to_url.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"

namespace game {

void GoToURL::OnCreate() {
    button = GetComponent<engine::Button>();
    if (button == nullptr) engine::Log::Warning("GoToURL on {} has no button; it stays idle", Object().name);
}

void GoToURL::OnEnable() {
    if (button != nullptr) button->OnClick.Add<&GoToURL::PolicyPrivacy>(this);
}

void GoToURL::OnDisable() {
    // Pairs with the Add in OnEnable, so enabling again doesn't leave two handlers and open the
    // page twice.
    if (button != nullptr) button->OnClick.Remove<&GoToURL::PolicyPrivacy>(this);
}

// Device::OpenUrl refuses anything but a plain http(s) address and logs why.
void GoToURL::PolicyPrivacy() {
    if (!engine::Device::OpenUrl(url))
        engine::Log::Warning("GoToURL on {} could not open '{}'", Object().name, url);
}

}  // namespace game

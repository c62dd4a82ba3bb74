/*
 * Finds the button on its own object at creation and, while enabled, opens the address when it is
 * pressed. Without a button there is nothing to bind and both enable and disable do nothing.
 */
#include "game/ads/privacy_policy_button.h"

#include "engine/device.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"

namespace game {

void PrivacyPolicyButton::OnCreate() {
    button = GetComponent<engine::Button>();
    if (button == nullptr)
        engine::Log::Warning("PrivacyPolicyButton on {} has no button; it stays idle", Object().name);
}

void PrivacyPolicyButton::OnEnable() {
    if (button != nullptr) button->OnClick.Add<&PrivacyPolicyButton::PolicyPrivacy>(this);
}

void PrivacyPolicyButton::OnDisable() {
    if (button != nullptr) button->OnClick.Remove<&PrivacyPolicyButton::PolicyPrivacy>(this);
}

void PrivacyPolicyButton::PolicyPrivacy() {
    // A failed open is only logged.
    if (!engine::Device::OpenUrl(url)) engine::Log::Warning("Privacy policy {} could not be opened", url);
}

}  // namespace game

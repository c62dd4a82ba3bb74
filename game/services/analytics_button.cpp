/*
 * Ties a button's click to one analytics event: the button is looked up at creation, and the
 * handler is attached on enabling and removed on disabling.
 */
#include "game/services/analytics_button.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/services/analytics_manager.h"

namespace game {

void AnalyticsButton::OnCreate() {
    button = GetComponent<engine::Button>();
    if (button == nullptr) engine::Log::Warning("AnalyticsButton on {} has no button; it stays idle", Object().name);
}

void AnalyticsButton::OnEnable() {
    if (button != nullptr) button->OnClick.Add<&AnalyticsButton::HandleClick>(this);
}

void AnalyticsButton::OnDisable() {
    if (button != nullptr) button->OnClick.Remove<&AnalyticsButton::HandleClick>(this);
}

// The empty label and -1 make SendEvent leave both parameters out.
void AnalyticsButton::HandleClick() { AnalyticsManager::SendEvent(category, action, "", -1); }

}  // namespace game

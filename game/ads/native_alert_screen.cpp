/*
 * Polls the platform's alert each frame and sends answer 0 back when the button is pressed. The
 * panel follows whether an alert is open, while the texts follow the count of alerts shown, so one
 * that replaces an open alert is noticed too.
 */
#include "game/ads/native_alert_screen.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ads/native_alert.h"

namespace game {

using platform::NativeAlert;

void NativeAlertScreen::OnEnable() {
    if (button != nullptr) button->OnClick.Add<&NativeAlertScreen::Answer>(this);
}

void NativeAlertScreen::OnDisable() {
    if (button != nullptr) button->OnClick.Remove<&NativeAlertScreen::Answer>(this);
}

void NativeAlertScreen::OnFrame() {
    const bool showing = NativeAlert::IsShowing();
    if (panel != nullptr && panel->ActiveSelf() != showing) panel->SetActive(showing);
    if (!showing || NativeAlert::ShownCount() == alertsShown_) return;
    // A new alert (it may replace one still open): its texts go up once.
    alertsShown_ = NativeAlert::ShownCount();
    const platform::NativeAlertModel& alert = *NativeAlert::Current();
    if (title != nullptr) title->text = alert.title;
    if (message != nullptr) message->text = alert.message;
    // An alert that names no buttons still needs a label on the one the player presses.
    if (buttonText != nullptr) buttonText->text = alert.buttons.empty() ? "OK" : alert.buttons.front();
}

void NativeAlertScreen::Answer() {
    if (NativeAlert::IsShowing()) NativeAlert::Answer(0);
}

}  // namespace game

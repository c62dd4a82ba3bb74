#include "game/ui/notification_toast.h"

#include "engine/device.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "platform/notifications/local_notifications.h"

namespace game {

void NotificationToast::OnStart() {
    if (panel != nullptr) panel->SetActive(false);
}

void NotificationToast::OnFrame() {
    const double now = engine::Time::RealTime();
    if (panel != nullptr && panel->ActiveSelf() && now >= hideAt_) panel->SetActive(false);
    const engine::DateTime clock = engine::Device::Now();
    if (!platform::LocalNotifications::AnyDue(clock)) return;
    // Several due at once (the game was closed): the latest one is the one worth reading.
    const auto due = platform::LocalNotifications::TakeDue(clock);
    if (due.empty()) return;
    if (title != nullptr) title->text = due.back().title;
    if (body != nullptr) body->text = due.back().body;
    if (panel != nullptr) panel->SetActive(true);
    hideAt_ = now + showSeconds;
}

}  // namespace game

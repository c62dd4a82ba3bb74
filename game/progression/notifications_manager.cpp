/*
 * Turns a delay in seconds into a delivery time on the device clock, and remembers the scheduler's
 * id under the caller's key for a later cancel.
 */
#include "game/progression/notifications_manager.h"

#include "engine/device.h"
#include "engine/prefs.h"
#include "platform/notifications/local_notifications.h"

namespace game {

void NotificationsManager::CreateNotification(std::string_view key, std::string_view title,
                                              std::string_view message, int seconds) {
    const engine::DateTime fireTime =
        engine::DateTime::FromSeconds(engine::Device::Now().ToSeconds() + seconds);
    // Replaces the id stored under this key without cancelling the earlier notification, which can
    // then no longer be cancelled by key.
    engine::Prefs::SetString(IdKey(key), platform::LocalNotifications::Schedule(fireTime, title, message));
}

// The stored id stays: cancelling twice, or a notification already delivered, does nothing.
void NotificationsManager::CancelNotification(std::string_view key) {
    const std::string id = engine::Prefs::GetString(IdKey(key), "");
    if (!id.empty()) platform::LocalNotifications::Cancel(id);
}

void NotificationsManager::CancelAllNotifications() { platform::LocalNotifications::CancelAll(); }

}  // namespace game

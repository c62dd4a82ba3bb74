#pragma once
// Schedules and cancels the game's local notifications (a finished upgrade, the free-coins gift). The id
// of the last one scheduled under a key is kept in the preference store ("LocalNotification_" + key), so
// a later run can still cancel it.

#include <string>
#include <string_view>

namespace game {

class NotificationsManager {
public:
    NotificationsManager() = delete;

    static void CreateNotification(std::string_view key, std::string_view title, std::string_view message,
                                   int seconds);
    static void CancelNotification(std::string_view key);
    static void CancelAllNotifications();

    static std::string IdKey(std::string_view key) { return "LocalNotification_" + std::string(key); }
};

}  // namespace game

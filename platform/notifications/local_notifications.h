#pragma once
// Stand-in for the phone's local notifications: each one has an id, a fire time (local time), a title
// and a body. The pending ones are kept in "notifications.json" in the data folder (written with an
// atomic replace), so they survive a restart of the game. When one is due the game takes it
// (TakeDue) and shows it as a toast; on a desktop that allows it, it is also handed to notify-send.

#include <string>
#include <string_view>
#include <vector>

#include "engine/device.h"
#include "engine/static_state.h"

namespace platform {

struct LocalNotification {
    std::string id;
    engine::DateTime fireTime;
    std::string title;
    std::string body;
};

class LocalNotifications {
public:
    LocalNotifications() = delete;

    // Returns the new notification's id.
    static std::string Schedule(const engine::DateTime& fireTime, std::string_view title,
                                std::string_view body);
    // A pending notification with that id no longer fires; an unknown id does nothing.
    static void Cancel(std::string_view id);
    static void CancelAll();
    static std::vector<LocalNotification> Pending();
    // Removes and returns those whose fire time is at or before `now`, in fire-time order. Each one is
    // also sent to the desktop when desktop delivery is on.
    static std::vector<LocalNotification> TakeDue(const engine::DateTime& now);
    // True when any notification is due at `now` (cheap enough to ask every frame).
    static bool AnyDue(const engine::DateTime& now);

    // Off unless the windowed game turns it on: tests and headless runs never start a program.
    static void SetDesktopDelivery(bool on);

    static constexpr const char* FILE_NAME = "notifications.json";
    // Forgets the in-memory copy (the data folder changed, tests).
    static void Reset();
};

inline const engine::StaticState::Registrar localNotificationsReset{"LocalNotifications",
                                                                    &LocalNotifications::Reset};

}  // namespace platform

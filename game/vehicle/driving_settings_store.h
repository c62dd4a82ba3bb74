#pragma once
// Where the car layer keeps the player's driving settings and reports the control scheme. The save
// store and analytics live above the vehicles, so the layer that owns them installs an implementation
// at start-up (the boot scene) and every car component that needs one asks for it when enabled. A
// missing store is a start-up fault: it is logged (and stops a debug build) rather than silently
// losing the settings.

#include <string_view>

namespace game {

class DrivingSettingsStore {
public:
    virtual ~DrivingSettingsStore() = default;

    // Save-store floats ("NewSensitivity", ...). A missing key leaves `value` as it is; false means the
    // stored value is not a float.
    virtual bool LoadFloat(std::string_view key, float& value) = 0;
    virtual void SaveFloat(std::string_view key, float value) = 0;
    // Save-store booleans ("ChaseCamera"); `fallback` when the key is missing or unreadable.
    virtual bool LoadBool(std::string_view key, bool fallback) = 0;
    virtual void SaveBool(std::string_view key, bool value) = 0;
    // One analytics event; a value of -1 means none.
    virtual void SendEvent(std::string_view category, std::string_view action, std::string_view label,
                           int value) = 0;

    // The store every car component uses from now on; nullptr uninstalls it (tests, shutdown). The
    // caller keeps ownership and keeps it alive while installed.
    static void Install(DrivingSettingsStore* store);
    // The installed store for `user` (a component's name, for the log); logs an error and asserts when
    // none is installed.
    static DrivingSettingsStore* Require(std::string_view user);
};

}  // namespace game

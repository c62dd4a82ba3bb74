#pragma once
// The driving settings store of the real game: floats and booleans in the save store (the float as
// the save store's object kind, so the files keep their Base64 form), events through AnalyticsManager.
// The boot scene installs the one instance for the whole run.

#include "game/vehicle/driving_settings_store.h"

namespace game {

class SavedDrivingSettings : public DrivingSettingsStore {
public:
    bool LoadFloat(std::string_view key, float& value) override;
    void SaveFloat(std::string_view key, float value) override;
    bool LoadBool(std::string_view key, bool fallback) override;
    void SaveBool(std::string_view key, bool value) override;
    void SendEvent(std::string_view category, std::string_view action, std::string_view label,
                   int value) override;

    // The instance the boot scene installs; it lives as long as the program.
    static SavedDrivingSettings& Instance();
};

}  // namespace game

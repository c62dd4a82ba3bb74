#include "game/settings/saved_driving_settings.h"

#include <variant>

#include "game/progression/serialization_manager.h"
#include "game/services/analytics_manager.h"

namespace game {

// An absent key (or a damaged file, which the save store logs and sets aside) reads as "no object" and
// leaves `value` as it is; an object of another type is not a number.
bool SavedDrivingSettings::LoadFloat(std::string_view key, float& value) {
    const SavedObject stored = SerializationManager::ReadFileObject(key, SavedObject{});
    if (const float* number = std::get_if<float>(&stored)) {
        value = *number;
        return true;
    }
    return std::holds_alternative<std::monostate>(stored);
}

void SavedDrivingSettings::SaveFloat(std::string_view key, float value) {
    SerializationManager::SaveFile(key, SavedObject{value});
}

bool SavedDrivingSettings::LoadBool(std::string_view key, bool fallback) {
    return SerializationManager::ReadFileBool(key, fallback);
}

void SavedDrivingSettings::SaveBool(std::string_view key, bool value) {
    SerializationManager::SaveFile(key, value);
}

void SavedDrivingSettings::SendEvent(std::string_view category, std::string_view action,
                                     std::string_view label, int value) {
    AnalyticsManager::SendEvent(category, action, label, value);
}

SavedDrivingSettings& SavedDrivingSettings::Instance() {
    static SavedDrivingSettings instance;
    return instance;
}

}  // namespace game

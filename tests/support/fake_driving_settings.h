#pragma once
// An in-memory driving settings store for tests that build cars and settings screens without the
// boot scene. Installed while it lives. A float stored as text that is not a number reads as damaged.

#include <map>
#include <string>
#include <vector>

#include "game/vehicle/driving_settings_store.h"

namespace test_support {

class FakeDrivingSettings : public game::DrivingSettingsStore {
public:
    FakeDrivingSettings() { Install(this); }
    ~FakeDrivingSettings() override { Install(nullptr); }
    FakeDrivingSettings(const FakeDrivingSettings&) = delete;
    FakeDrivingSettings& operator=(const FakeDrivingSettings&) = delete;

    bool LoadFloat(std::string_view key, float& value) override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return true;
        try {
            std::size_t used = 0;
            const float parsed = std::stof(it->second, &used);
            if (used != it->second.size()) return false;
            value = parsed;
            return true;
        } catch (...) {
            return false;
        }
    }
    void SaveFloat(std::string_view key, float value) override {
        values[std::string(key)] = std::to_string(value);
    }
    bool LoadBool(std::string_view key, bool fallback) override {
        auto it = values.find(std::string(key));
        return it == values.end() ? fallback : it->second == "True";
    }
    void SaveBool(std::string_view key, bool value) override {
        values[std::string(key)] = value ? "True" : "False";
    }
    void SendEvent(std::string_view category, std::string_view action, std::string_view label,
                   int value) override {
        events.push_back(std::string(category) + "/" + std::string(action) + "/" + std::string(label) + "/" +
                         std::to_string(value));
    }

    // Key to stored text.
    std::map<std::string, std::string> values;
    // "category/action/label/value", in the order sent.
    std::vector<std::string> events;
};

}  // namespace test_support

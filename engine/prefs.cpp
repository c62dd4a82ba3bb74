#include "engine/prefs.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/json_file.h"
#include "engine/log.h"

namespace engine::Prefs {

namespace {

// The file keeps each value's kind in its JSON type: integer, floating-point number or string.
constexpr const char* FILE_NAME = "prefs.json";

using Value = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool writable = true;  // false while an unreadable file is in the way (changes stay in memory)
};

Store& TheStore() {
    static Store store;
    return store;
}

// One entry of the file; a value of another JSON type is skipped (the rest of the file is still good).
bool ReadEntry(const std::string& key, const nlohmann::json& value, Store& store) {
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return false;
        store.values[key] = static_cast<int>(number);
    } else if (value.is_number_float()) {
        store.values[key] = static_cast<float>(value.get<double>());
    } else if (value.is_string()) {
        store.values[key] = value.get<std::string>();
    } else {
        return false;
    }
    return true;
}

void Load(Store& store) {
    store.values.clear();
    store.loaded = true;
    std::string path = DataFolder::File(FILE_NAME);
    // A write cut short by a crash leaves its temporary behind; the file itself is whole.
    FileIo::RemoveStaleTemporaries(path);
    JsonFile::Result file = JsonFile::Load(path, "Preferences file");
    // Saving over a file we could not read would lose every preference in it.
    store.writable = file.outcome != JsonFile::Outcome::Unreadable;
    for (const auto& [key, value] : file.document.items()) {
        if (!ReadEntry(key, value, store))
            Log::Warning("Preferences file {}: skipped key {:?} of unknown kind", path, key);
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

void Save(const Store& store) {
    if (!store.writable) return;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : store.values) {
        nlohmann::json& slot = document[entry.first];
        std::visit([&slot](const auto& v) { slot = v; }, entry.second);
    }
    // Keys and strings come from the game and the player; invalid UTF-8 is replaced, not thrown.
    FileIo::WriteAtomic(DataFolder::File(FILE_NAME),
                        document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    // Asking for another kind than the one stored answers the default, like a missing key.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

void Set(std::string_view key, Value value) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it != store.values.end()) {
        if (it->second == value) return;  // nothing changes on disk
        it->second = std::move(value);
    } else {
        store.values.emplace(std::string(key), std::move(value));
    }
    Save(store);
}

}  // namespace

int GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string GetString(std::string_view key, std::string_view defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return std::string(defaultValue);
    if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

void SetInt(std::string_view key, int value) { Set(key, value); }

void SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; storing one would turn the entry into null on disk.
    if (!std::isfinite(value)) {
        Log::Error("Preference {:?} not set: {} is not a finite number", key, value);
        return;
    }
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool HasKey(std::string_view key) {
    Store& store = Loaded();
    return store.values.find(key) != store.values.end();
}

void DeleteKey(std::string_view key) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return;
    store.values.erase(it);
    Save(store);
}

void DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    Save(store);
}

void Reload() {
    Store& store = TheStore();
    store.values.clear();
    store.loaded = false;
}

}  // namespace engine::Prefs

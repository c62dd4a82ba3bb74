#include "engine/prefs.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/json_file.h"
#include "engine/log.h"

namespace engine::Prefs {

namespace {

// The file keeps each value's kind in its JSON type: integer, floating-point number or string.
constexpr const char* FILE_NAME = "prefs.json";
// Room for the file's text, so that saving a value grows no buffer until the file has grown this much.
constexpr std::size_t TEXT_ROOM = 16u << 10;

using Entries = nlohmann::json::object_t;

// The entries are kept as the JSON document the file is written from, so that a change touches one value
// and a save writes the document into a kept text: setting a value of a known key, and saving it, builds
// nothing (a race writes its best lap at the finish). The writer is the library's own serializer, made once
// and pointed at that text, so the file reads exactly as the library's dump would make it.
struct Store {
    nlohmann::json document = nlohmann::json::object();
    // Nodes made ahead by Prepare for keys not stored yet; never written. A first Set of such a key moves
    // its node in rather than making one.
    Entries prepared;
    std::string path;
    std::string text;
    // Keys and strings come from the game and the player: invalid UTF-8 is replaced, not thrown.
    nlohmann::detail::serializer<nlohmann::json> writer{
        std::make_shared<nlohmann::detail::output_string_adapter<char>>(text), '\t',
        nlohmann::json::error_handler_t::replace};
    bool loaded = false;
    bool writable = true;  // false while an unreadable file is in the way (changes stay in memory)

    Entries& Values() { return document.get_ref<Entries&>(); }
};

Store& TheStore() {
    static Store store;
    return store;
}

template <class T>
bool Holds(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, int>) {
        return value.is_number_integer();
    } else if constexpr (std::is_same_v<T, float>) {
        return value.is_number_float();
    } else {
        return value.is_string();
    }
}

// One entry of the file in the form the store keeps it (an int, a float or a string); none for a value of
// another JSON type, which is skipped (the rest of the file is still good).
std::optional<nlohmann::json> ReadEntry(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_float()) return static_cast<float>(value.get<double>());
    if (value.is_string()) return value;
    return std::nullopt;
}

void Load(Store& store) {
    store.document = nlohmann::json::object();
    store.loaded = true;
    store.path = DataFolder::File(FILE_NAME);
    // A write cut short by a crash leaves its temporary behind; the file itself is whole.
    FileIo::RemoveStaleTemporaries(store.path);
    JsonFile::Result file = JsonFile::Load(store.path, "Preferences file");
    // Saving over a file we could not read would lose every preference in it.
    store.writable = file.outcome != JsonFile::Outcome::Unreadable;
    for (const auto& [key, value] : file.document.items()) {
        if (std::optional<nlohmann::json> entry = ReadEntry(value)) {
            store.Values().emplace(key, std::move(*entry));
        } else {
            Log::Warning("Preferences file {}: skipped key {:?} of unknown kind", store.path, key);
        }
    }
    store.text.reserve(TEXT_ROOM);
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) Load(store);
    return store;
}

void Save(Store& store) {
    if (!store.writable) return;
    store.text.clear();
    store.writer.dump(store.document, true, false, 1);
    FileIo::WriteAtomic(store.path, store.text);
}

const nlohmann::json* Find(Store& store, std::string_view key) {
    const Entries& values = store.Values();
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

template <class T>
T Get(std::string_view key, T defaultValue) {
    const nlohmann::json* value = Find(Loaded(), key);
    // Asking for another kind than the one stored answers the default, like a missing key.
    return value != nullptr && Holds<T>(*value) ? value->get<T>() : defaultValue;
}

// The entry of a key not stored yet: its prepared node when there is one.
nlohmann::json& NewEntry(Store& store, std::string_view key) {
    auto prepared = store.prepared.find(key);
    if (prepared != store.prepared.end())
        return store.Values().insert(store.prepared.extract(prepared)).position->second;
    return store.Values().emplace(std::string(key), nullptr).first->second;
}

bool Same(const nlohmann::json& slot, int value) {
    return Holds<int>(slot) && slot.get<std::int64_t>() == value;
}
bool Same(const nlohmann::json& slot, float value) {
    return Holds<float>(slot) && slot.get<double>() == value;
}
bool Same(const nlohmann::json& slot, std::string_view value) {
    return Holds<std::string>(slot) && slot.get_ref<const std::string&>() == value;
}

void Assign(nlohmann::json& slot, int value) { slot = value; }
void Assign(nlohmann::json& slot, float value) { slot = value; }
// A string slot keeps its room.
void Assign(nlohmann::json& slot, std::string_view value) {
    if (slot.is_string()) {
        slot.get_ref<std::string&>().assign(value);
    } else {
        slot = value;
    }
}

template <class T>
void Set(std::string_view key, T value) {
    Store& store = Loaded();
    Entries& values = store.Values();
    auto it = values.find(key);
    if (it != values.end() && Same(it->second, value)) return;  // nothing changes on disk
    Assign(it != values.end() ? it->second : NewEntry(store, key), value);
    Save(store);
}

}  // namespace

int GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

float GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string GetString(std::string_view key, std::string_view defaultValue) {
    const nlohmann::json* value = Find(Loaded(), key);
    if (value != nullptr && Holds<std::string>(*value)) return value->get<std::string>();
    return std::string(defaultValue);
}

bool ReadString(std::string_view key, std::string& into) {
    const nlohmann::json* value = Find(Loaded(), key);
    if (value == nullptr || !Holds<std::string>(*value)) return false;
    into.assign(value->get_ref<const std::string&>());
    return true;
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

void SetString(std::string_view key, std::string_view value) { Set(key, value); }

bool HasKey(std::string_view key) { return Find(Loaded(), key) != nullptr; }

void Prepare(std::string_view key) {
    Store& store = Loaded();
    if (Find(store, key) != nullptr || store.prepared.find(key) != store.prepared.end()) return;
    // An empty string: a short text set later fits in it, and a number simply replaces it.
    store.prepared.emplace(std::string(key), nlohmann::json::value_t::string);
}

void DeleteKey(std::string_view key) {
    Store& store = Loaded();
    Entries& values = store.Values();
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Save(store);
}

void DeleteAll() {
    Store& store = Loaded();
    store.Values().clear();
    Save(store);
}

void Reload() {
    Store& store = TheStore();
    store.document = nlohmann::json::object();
    store.loaded = false;
}

}  // namespace engine::Prefs

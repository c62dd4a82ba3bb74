#pragma once
// The key-value preference store (ints, floats, strings), persisted as "prefs.json" in the data folder.
// Every change is written through with an atomic replace, so a crash never leaves a torn file.
// A damaged file (not JSON, too large, nested too deep) is logged, set aside as "prefs.json.damaged" and
// the store starts empty; one that cannot be read is logged and kept, and changes stay in memory.

#include <string>
#include <string_view>

namespace engine::Prefs {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
// GetString into the caller's buffer, which keeps its room from one read to the next: for reads made
// every frame. False, and `into` untouched, when the key holds no string.
bool ReadString(std::string_view key, std::string& into);
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
// Makes the storage of a key not stored yet, so that its first Set makes none (a race writes its best
// lap at the finish). Stores no value: HasKey stays false and the file does not change.
void Prepare(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Forgets the in-memory copy so the next access reads the file again (the data folder changed).
void Reload();

}  // namespace engine::Prefs

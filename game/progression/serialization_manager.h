#pragma once
// The save store: one small file per key in the data folder ("<key>.dat"), read and written at every
// access with no cache. Four kinds share the files and the kind is not stored, so a reader asks for the
// kind its writer used. Writes are atomic (a crash leaves the old value or the new one); a key that is
// not a plain file name is refused; a file that does not decode as the asked kind reads as the caller's
// default, is logged with its key and is set aside as "<key>.dat.damaged" so no later write destroys it.
// A file that is there but cannot be read (permissions, not a regular file) also reads as the default,
// is logged, and is kept: no write replaces it. Values that change together (experience and level, a
// race's coins and experience) are saved with Commit or a SaveGroup, so that a kill leaves all of them old
// or all new. A save the disk refuses (full, gone read-only) is not lost: it is kept in memory, where every
// read sees it, the player is told once, and every later save saves it first, with its own values, as one
// group.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/static_state.h"
#include "game/progression/saved_object.h"

namespace engine::FileJournal {
struct Change;
}

namespace game {

// One value of a group saved together, in the text form of its kind. It lives as long as the Commit
// call it is written in and copies nothing: the key and a string value are the caller's, a number is
// written out in place.
struct SavedValue {
    SavedValue(std::string_view key, int value);
    SavedValue(std::string_view key, bool value);
    SavedValue(std::string_view key, std::string_view value) : key(key), text(value) {}
    SavedValue(std::string_view key, const char* value) : SavedValue(key, std::string_view(value)) {}
    SavedValue(const SavedValue&) = delete;
    SavedValue& operator=(const SavedValue&) = delete;

    std::string_view key;
    std::string_view text;

private:
    char digits_[12];  // an int's text, sign included
};

class SerializationManager {
public:
    SerializationManager() = delete;

    // Saves every value at once: after a kill at any moment, and the next start, the keys hold all their
    // old values or all their new ones. A group that reached the disk but not every file is completed
    // before any later save. False (and logged) when the group is refused: a key that is not a plain name,
    // or a file in the way that no write may replace; nothing changes then. A group the disk refuses is
    // kept in memory (see above) and counts as saved.
    static bool Commit(std::initializer_list<SavedValue> values);
    // The same for files named "<key>.dat"; SaveGroup gathers them.
    static bool CommitFiles(std::span<const engine::FileJournal::Change> files);

    // True while some saved values are held in memory only, because the disk refused them.
    static bool HasUnsaved();
    // Tries again to save what the disk refused; true when nothing is left unsaved.
    static bool SaveUnsaved();
    // Raised when a save is first kept in memory after the disk refused it, and when the disk takes
    // everything again.
    static inline engine::Event<> OnSaveRefused;
    static inline engine::Event<> OnSavedAgain;
    // Forgets what is held in memory (a test's fresh data folder).
    static void Reset();

    static void SaveFile(std::string_view file, const SavedObject& info);
    static void SaveFile(std::string_view file, std::string_view info);
    // Without it a string literal would pick the bool form.
    static void SaveFile(std::string_view file, const char* info) { SaveFile(file, std::string_view(info)); }
    static void SaveFile(std::string_view file, int info);
    static void SaveFile(std::string_view file, bool info);

    static SavedObject ReadFileObject(std::string_view file, const SavedObject& dafaultValue);
    static std::string ReadFileString(std::string_view file, std::string_view dafaultValue);
    static int ReadFileInt(std::string_view file, int dafaultValue);
    static bool ReadFileBool(std::string_view file, bool dafaultValue);

    // The binary form (empty for "no object") and back; "no object" when the bytes are not a saved float
    // or list (the reason goes to the log).
    static std::vector<std::uint8_t> SerializeToStream(const SavedObject& o);
    static SavedObject DeserializeFromStream(std::span<const std::uint8_t> stream);
    // Base64 of the binary form; empty for "no object".
    static std::string SerializeToString(const SavedObject& o);
    // "No object" when the text is not a saved float or list (the reason goes to the log).
    static SavedObject DeserializeFromString(std::string_view text);

    // 32 lowercase hexadecimal digits of the MD5 digest of the text's UTF-8 bytes.
    static std::string Md5Encrypter(std::string_view strToEncrypt);
    // `length` characters from A-Z and 0-9, letters in either case, drawn from the game's generator.
    static std::string GenerateRandomWord(int length);

    // Where a key's file lives; empty when the key is not a plain file name.
    static std::string PathOf(std::string_view file);
    // Files larger than this are damaged: no value of the game comes near it.
    static constexpr std::size_t MAX_FILE_BYTES = 1u << 20;
    // Suffix of a damaged file set aside.
    static constexpr const char* DAMAGED_SUFFIX = ".damaged";
};

inline const engine::StaticState::Registrar serializationManagerReset{"SerializationManager", &SerializationManager::Reset};

}  // namespace game

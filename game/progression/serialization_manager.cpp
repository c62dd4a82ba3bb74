#include "game/progression/serialization_manager.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/file_journal.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ascii_text.h"
#include "game/progression/base64.h"
#include "game/progression/nrbf_codec.h"
#include "game/progression/save_group.h"

namespace game {

namespace {

constexpr std::string_view EXTENSION = ".dat";
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
constexpr std::string_view WORD_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

using engine::Ascii::Trim;

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a '-' but not a '+'; a sign must still be followed by a digit.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::string IntText(int value) { return std::to_string(value); }
std::string_view BoolText(bool value) { return value ? "True" : "False"; }

// The path of the key last asked for, kept with room for any path: reading or saving a value builds no
// string (a race reads and saves its rewards at the finish).
std::string keyPath = engine::FileIo::PathBuffer();

// What the disk refused in this run, by file name, newest content last written in place. Usually empty,
// so a read's look-up costs a size test.
std::vector<engine::FileJournal::Change> unsaved;
std::string unsavedFolder;

// What was refused in one folder is no value of another (a test or --data-dir pointed elsewhere).
void ForgetUnsavedOfAnotherFolder() {
    if (!unsaved.empty() && unsavedFolder != engine::DataFolder::Path()) unsaved.clear();
}

const std::string* UnsavedContent(std::string_view fileName) {
    for (const engine::FileJournal::Change& change : unsaved)
        if (change.name == fileName) return &change.content;
    return nullptr;
}

void KeepUnsaved(std::span<const engine::FileJournal::Change> files) {
    for (const engine::FileJournal::Change& file : files) {
        auto held = std::find_if(unsaved.begin(), unsaved.end(),
                                 [&](const engine::FileJournal::Change& c) { return c.name == file.name; });
        if (held != unsaved.end())
            held->content = file.content;
        else
            unsaved.push_back(file);
    }
}

std::string_view FileNameOf(const std::string& path) {
    return std::string_view(path).substr(path.find_last_of('/') + 1);
}

// The path of a key's file, in `keyPath` until the next call; null (and logged) when the key is not a
// plain file name.
const std::string* FileOf(std::string_view key) {
    engine::FileIo::JoinInto(keyPath, engine::DataFolder::Path(), key);
    keyPath += EXTENSION;
    const std::string_view name =
        std::string_view(keyPath).substr(keyPath.size() - key.size() - EXTENSION.size());
    if (!engine::FileIo::IsPlainName(key) || !engine::FileIo::IsPlainName(name)) {
        engine::Log::Error("Refused save key \"{}\": not a plain file name", key);
        return nullptr;
    }
    return &keyPath;
}

// Keeps a file that did not decode, so the next write of the key cannot overwrite the evidence. An
// older damaged copy gives way to a numbered name rather than being replaced.
void SetAsideDamaged(std::string_view key, std::string_view kind, std::string_view reason) {
    std::string path = SerializationManager::PathOf(key);
    std::string aside = path + SerializationManager::DAMAGED_SUFFIX;
    for (int n = 1; engine::FileIo::Exists(aside) && n < 100; ++n)
        aside = path + SerializationManager::DAMAGED_SUFFIX + "." + std::to_string(n);
    bool moved = engine::FileIo::Rename(path, aside);
    engine::Log::Error("Saved value \"{}\" is not a valid {} ({}); using the default{}", key, kind, reason,
                       moved ? "; the file was kept as " + aside : "");
}

// A group of values that a failure left half written is finished before anything else is read or saved,
// so that no read sees half a group and no later save is overwritten when it is finished.
bool Settled() { return engine::FileJournal::Settle(engine::DataFolder::Path()); }

// A single value is saved as a group of one while something is held unsaved, so that it is saved with
// (never before) what the disk refused earlier.
void Write(std::string_view key, std::string_view content) {
    const std::string* path = FileOf(key);
    if (path == nullptr) return;
    if (unsaved.empty() && Settled() && engine::FileIo::WriteAtomic(*path, content)) return;
    if (!engine::FileIo::MayReplace(*path)) {
        engine::Log::Error("Could not save \"{}\"", key);
        return;
    }
    const engine::FileJournal::Change change{std::string(FileNameOf(*path)), std::string(content)};
    SerializationManager::CommitFiles(std::span(&change, 1));
}

// The file's text with a leading byte-order mark dropped; nullopt when there is no file (or the key is
// refused), which every reader answers with its default. A file that is there but cannot be used also
// answers the default, with a log line; a huge one is damaged and set aside.
std::optional<std::string> ReadText(std::string_view key, std::string_view kind) {
    const std::string* path = FileOf(key);
    if (path == nullptr) return std::nullopt;
    ForgetUnsavedOfAnotherFolder();
    if (!unsaved.empty())
        if (const std::string* held = UnsavedContent(FileNameOf(*path))) return *held;
    Settled();
    engine::FileIo::ReadResult file = engine::FileIo::ReadFile(*path, SerializationManager::MAX_FILE_BYTES);
    switch (file.status) {
        case engine::FileIo::ReadStatus::Ok:
            break;
        case engine::FileIo::ReadStatus::Missing:
            return std::nullopt;
        case engine::FileIo::ReadStatus::TooLarge:
            SetAsideDamaged(key, kind, "the file is too large");
            return std::nullopt;
        case engine::FileIo::ReadStatus::NotRegular:
        case engine::FileIo::ReadStatus::Unreadable:
            engine::Log::Error("Saved value \"{}\": {} {}; using the default and keeping the file", key,
                               *path, engine::FileIo::Describe(file));
            return std::nullopt;
    }
    if (std::string_view(file.content).starts_with(UTF8_BOM)) file.content.erase(0, UTF8_BOM.size());
    return std::move(file.content);
}

}  // namespace

std::string SerializationManager::PathOf(std::string_view file) {
    const std::string* path = FileOf(file);
    return path != nullptr ? *path : std::string();
}

void SerializationManager::SaveFile(std::string_view file, const SavedObject& info) {
    if (std::holds_alternative<std::monostate>(info)) {
        engine::Log::Error("Nothing to save under \"{}\": no object", file);
        return;
    }
    Write(file, SerializeToString(info));
}

void SerializationManager::SaveFile(std::string_view file, std::string_view info) { Write(file, info); }

void SerializationManager::SaveFile(std::string_view file, int info) { Write(file, IntText(info)); }

void SerializationManager::SaveFile(std::string_view file, bool info) { Write(file, BoolText(info)); }

SavedValue::SavedValue(std::string_view k, int value) : key(k) {
    const auto [end, ec] = std::to_chars(digits_, digits_ + sizeof digits_, value);
    text = std::string_view(digits_, static_cast<std::size_t>(end - digits_));
}
SavedValue::SavedValue(std::string_view k, bool value) : key(k), text(BoolText(value)) {}

bool SerializationManager::Commit(std::initializer_list<SavedValue> values) {
    SaveGroup group;
    for (const SavedValue& value : values) group.Add(value.key, value.text);
    return group.Commit();
}

bool SerializationManager::CommitFiles(std::span<const engine::FileJournal::Change> files) {
    const std::string& folder = engine::DataFolder::Path();
    for (const engine::FileJournal::Change& file : files) {
        engine::FileIo::JoinInto(keyPath, folder, file.name);
        if (!engine::FileIo::MayReplace(keyPath)) return false;
    }
    ForgetUnsavedOfAnotherFolder();
    if (!unsaved.empty()) {
        KeepUnsaved(files);
        SaveUnsaved();
        return true;
    }
    if (engine::FileJournal::Commit(folder, files)) return true;
    unsavedFolder = folder;
    KeepUnsaved(files);
    engine::Log::Error(
        "The disk refused {} saved values; they are kept in memory and saved at the next chance",
        files.size());
    OnSaveRefused.Raise();
    return true;
}

bool SerializationManager::HasUnsaved() {
    ForgetUnsavedOfAnotherFolder();
    return !unsaved.empty();
}

bool SerializationManager::SaveUnsaved() {
    if (!HasUnsaved()) return true;
    if (!engine::FileJournal::Commit(engine::DataFolder::Path(), unsaved)) return false;
    engine::Log::Info("Saved the {} values the disk had refused", unsaved.size());
    unsaved.clear();
    OnSavedAgain.Raise();
    return true;
}

void SerializationManager::Reset() {
    unsaved.clear();
    OnSaveRefused.Clear();
    OnSavedAgain.Clear();
}

SavedObject SerializationManager::ReadFileObject(std::string_view file, const SavedObject& dafaultValue) {
    std::optional<std::string> text = ReadText(file, "object");
    if (!text) return dafaultValue;
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(*text);
    if (!bytes) {
        SetAsideDamaged(file, "object", "not Base64");
        return dafaultValue;
    }
    std::string error;
    std::optional<SavedObject> value = NrbfCodec::Decode(*bytes, &error);
    if (!value) {
        SetAsideDamaged(file, "object", error);
        return dafaultValue;
    }
    return *value;
}

std::string SerializationManager::ReadFileString(std::string_view file, std::string_view dafaultValue) {
    std::optional<std::string> text = ReadText(file, "string");
    return text ? *text : std::string(dafaultValue);
}

int SerializationManager::ReadFileInt(std::string_view file, int dafaultValue) {
    std::optional<std::string> text = ReadText(file, "int");
    if (!text) return dafaultValue;
    std::optional<int> value = ParseInt(*text);
    if (!value) {
        SetAsideDamaged(file, "int", "not a 32-bit decimal");
        return dafaultValue;
    }
    return *value;
}

bool SerializationManager::ReadFileBool(std::string_view file, bool dafaultValue) {
    std::optional<std::string> text = ReadText(file, "bool");
    if (!text) return dafaultValue;
    std::optional<bool> value = ParseBool(*text);
    if (!value) {
        SetAsideDamaged(file, "bool", "neither true nor false");
        return dafaultValue;
    }
    return *value;
}

std::vector<std::uint8_t> SerializationManager::SerializeToStream(const SavedObject& o) {
    return NrbfCodec::Encode(o);
}

SavedObject SerializationManager::DeserializeFromStream(std::span<const std::uint8_t> stream) {
    std::string error;
    std::optional<SavedObject> value = NrbfCodec::Decode(stream, &error);
    if (!value) {
        engine::Log::Error("Saved object does not decode: {}", error);
        return {};
    }
    return *value;
}

std::string SerializationManager::SerializeToString(const SavedObject& o) {
    std::vector<std::uint8_t> bytes = SerializeToStream(o);
    return bytes.empty() ? std::string() : Base64::Encode(bytes);
}

SavedObject SerializationManager::DeserializeFromString(std::string_view text) {
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
    if (!bytes) {
        engine::Log::Error("Saved object is not Base64");
        return {};
    }
    return DeserializeFromStream(*bytes);
}

std::string SerializationManager::Md5Encrypter(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        engine::Log::Error("MD5 is not available");
        return std::string(32, '0');
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0x0F];
    }
    if (out.size() < 32) out.insert(0, 32 - out.size(), '0');
    return out;
}

std::string SerializationManager::GenerateRandomWord(int length) {
    std::string word;
    for (int i = 0; i < length; ++i) {
        int index = engine::Random::Range(0, static_cast<int>(WORD_CHARACTERS.size()));
        bool lower = engine::Random::Range(0, 2) == 1;
        char c = WORD_CHARACTERS[static_cast<std::size_t>(index)];
        word += lower ? ToLower(c) : c;
    }
    return word;
}

}  // namespace game

/*
 * Finds the folder that holds the game's resources and reads text, raw bytes and JSON from under
 * it. Names pass through PathOf, which checks them and joins them to Root(), before FileIo reads
 * the file. Text and JSON lose a leading byte-order mark, raw bytes keep theirs. A failed load is
 * logged and gives an empty optional, or is left out of a folder's list.
 */
#include "engine/resources.h"

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/file_io.h"
#include "engine/json_file.h"
#include "engine/log.h"

namespace engine::Resources {

namespace {

// Built on the first call, so it is ready even for code that runs during static initialization. An
// empty string means no root has been chosen yet.
std::string& RootSlot() {
    static std::string root;
    return root;
}

std::string ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty folder sends FindRoot straight to the compiled-in path.
    if (error) return {};
    return exe.parent_path().string();
}

// An installed copy carries its resources next to the executable; a build from source uses the tree's.
std::string FindRoot() {
    std::string folder = ExecutableFolder();
    if (!folder.empty()) {
        std::string beside = FileIo::Join(folder, "resources");
        std::error_code error;
        // With an error code passed, a failed lookup counts as no directory instead of throwing.
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    return RACER_RESOURCE_DIR;
}

// Every '/'-separated segment must be a plain name, so a resource name can never leave the root.
bool IsSafeName(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = name.find('/', start);
        // For "cars/red" the passes check "cars" and then "red"; the last segment runs to the end
        // of the name.
        std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (!FileIo::IsPlainName(segment)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<std::string> PathOf(std::string_view name, std::string_view extension) {
    if (!IsSafeName(name)) {
        Log::Error("Refused resource name {:?}: every part must be a plain name", name);
        return std::nullopt;
    }
    std::string path = FileIo::Join(Root(), name);
    path += extension;
    return path;
}

// Editors like to put a byte-order mark in front of UTF-8 text; it is never part of the content.
void StripByteOrderMark(std::string& text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

std::optional<std::string> ReadBytes(std::string_view name, std::string_view extension) {
    std::optional<std::string> path = PathOf(name, extension);
    if (!path) return std::nullopt;
    std::optional<std::string> bytes = FileIo::Read(*path);
    if (!bytes) Log::Warning("Resource {} not found ({})", name, *path);
    return bytes;
}

std::optional<std::string> ReadResource(std::string_view name, std::string_view extension) {
    std::optional<std::string> text = ReadBytes(name, extension);
    if (text) StripByteOrderMark(*text);
    return text;
}

std::optional<nlohmann::json> Parse(const std::string& text, const std::string& where) {
    std::string whyNot;
    std::optional<nlohmann::json> document = JsonFile::Parse(text, whyNot);
    if (!document) Log::Error("Resource {} is {}; ignored", where, whyNot);
    return document;
}

}  // namespace

const std::string& Root() {
    std::string& root = RootSlot();
    // The search runs once and its result stays in the slot, so later calls touch no disk.
    if (root.empty()) root = FindRoot();
    return root;
}

// References handed out earlier by Root() see the new value too. Setting an empty string makes the
// next Root() search again.
void SetRoot(const std::string& root) { RootSlot() = root; }

std::optional<std::string> LoadText(std::string_view name) { return ReadResource(name, ".txt"); }

std::optional<std::string> LoadBytes(std::string_view name, std::string_view extension) {
    return ReadBytes(name, extension);
}

std::optional<nlohmann::json> LoadJson(std::string_view name) {
    std::optional<std::string> text = ReadResource(name, ".json");
    if (!text) return std::nullopt;
    return Parse(*text, std::string(name) + ".json");
}

std::vector<std::pair<std::string, nlohmann::json>> LoadJsonFolder(std::string_view folder) {
    std::vector<std::pair<std::string, nlohmann::json>> entries;
    // The empty extension gives the path of the folder itself.
    std::optional<std::string> path = PathOf(folder, "");
    if (!path) return entries;
    std::error_code error;
    if (!std::filesystem::is_directory(*path, error)) {
        Log::Warning("Resource folder {} not found ({})", folder, *path);
        return entries;
    }
    constexpr std::string_view EXTENSION = ".json";
    for (const std::string& file : FileIo::ListFiles(*path)) {
        // A file called just ".json" is passed over, as it would leave an empty entry name.
        if (file.size() <= EXTENSION.size() || !file.ends_with(EXTENSION)) continue;
        std::string where = std::string(folder) + "/" + file;
        std::optional<std::string> text = FileIo::Read(FileIo::Join(*path, file));
        if (!text) {
            // One bad file costs only its own entry; the loop goes on with the others.
            Log::Warning("Resource {} could not be read; ignored", where);
            continue;
        }
        StripByteOrderMark(*text);
        if (std::optional<nlohmann::json> document = Parse(*text, where)) {
            // The entry is named after the file without its extension: "red.json" is listed as
            // "red".
            entries.emplace_back(file.substr(0, file.size() - EXTENSION.size()), std::move(*document));
        }
    }
    return entries;
}

}  // namespace engine::Resources

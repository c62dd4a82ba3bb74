#include "engine/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace engine::DataFolder {

namespace {

struct FolderState {
    std::string path;
    bool resolved = false;  // path holds the default or a SetPath value
    bool created = false;   // the folder has been made (or found) since the path last changed
    bool reported = false;  // its creation failed and was logged (once per path, not per call)
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

std::string DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would depend on the working folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg != nullptr && xdg[0] == '/') ? std::string(xdg) : HomeFolder() + "/.local/share";
    return FileIo::Join(base, Device::AppId());
}

// Keeps a refused name recognisable in the folder while making it impossible to leave the folder.
std::string SanitizedName(std::string_view name) {
    std::string safe;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        safe += (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) ? '_' : ch;
    }
    if (safe.empty() || safe == "." || safe == "..") safe = "_" + safe;
    if (safe.size() > 255) safe.resize(255);
    return safe;
}

void Point(std::string path) {
    FolderState& state = State();
    state.path = std::move(path);
    state.resolved = true;
    state.created = false;
    state.reported = false;
    // The preference store lives in the folder, so it must read the new one.
    Prefs::Reload();
}

}  // namespace

const std::string& Path() {
    FolderState& state = State();
    if (!state.resolved) {
        state.path = DefaultPath();
        state.resolved = true;
    }
    if (!state.created) {
        state.created = FileIo::MakeDirectories(state.path);
        if (!state.created && !state.reported) {
            state.reported = true;
            Log::Error("Cannot create the data folder {}", state.path);
        }
    }
    return state.path;
}

void SetPath(const std::string& path) { Point(path); }

void ResetToDefault() { Point(DefaultPath()); }

std::string File(std::string_view name) {
    if (FileIo::IsPlainName(name)) return FileIo::Join(Path(), name);
    std::string safe = SanitizedName(name);
    Log::Error("Refused data file name {:?}: not a plain name; using {:?} instead", name, safe);
    return FileIo::Join(Path(), safe);
}

}  // namespace engine::DataFolder

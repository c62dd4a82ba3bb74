#include "engine/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/file_journal.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace engine::DataFolder {

namespace {

struct FolderState {
    std::string path;
    bool resolved = false;  // path holds the default or a SetPath value
    bool created = false;   // the folder has been made (or found) since the path last changed
    bool reported = false;  // its creation failed and was logged (once per path, not per call)
    int lockFd = -1;        // open while this run holds the folder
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

void Release(FolderState& state) {
    if (state.lockFd < 0) return;
    ::close(state.lockFd);  // closing the only descriptor drops the lock
    state.lockFd = -1;
}

// Non-blocking, so a pipe or device put in the lock file's place cannot stall the start.
int OpenLockFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Room for the largest group a player action saves at once.
constexpr std::size_t PROBE_BYTES = 4096;

void Point(std::string path) {
    FolderState& state = State();
    Release(state);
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

bool Claim() {
    FolderState& state = State();
    if (state.lockFd >= 0) return true;
    const std::string& folder = Path();
    std::string lockPath = FileIo::Join(folder, LOCK_FILE_NAME);
    int fd = OpenLockFile(lockPath);
    int error = errno;
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        ::close(fd);
        fd = -1;
    }
    if (fd < 0 && error == EWOULDBLOCK) {
        Log::Error("The data folder {} is in use by another running game; close it first", folder);
        return false;
    }
    if (fd < 0) {
        // Without the lock nothing keeps a second game off the folder, and two games on one folder each
        // overwrite the other's progress: a lock that is a folder, a pipe or a link is refused like a lock
        // held by another game.
        Log::Error(
            "The data folder {} cannot be locked: {} is not a lock file the game can hold ({}); "
            "remove it, or choose another folder with --data-dir",
            folder, lockPath, std::strerror(error));
        return false;
    }
    state.lockFd = fd;
    // Nobody else writes here now, so what a killed run left half done can be cleared or finished.
    int removed = FileIo::RemoveAllStaleTemporaries(folder);
    if (removed > 0) Log::Info("Removed {} temporary files left by an interrupted run", removed);
    FileJournal::Recover(folder);
    return true;
}

std::string Unusable() {
    FolderState& state = State();
    if (!state.resolved) Path();
    if (state.path.size() > MAX_PATH_LENGTH)
        return "the data folder's path is " + std::to_string(state.path.size()) +
               " characters long; at most " + std::to_string(MAX_PATH_LENGTH) + " fit";
    const std::string& folder = Path();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return "cannot create the data folder " + folder + " (" + std::strerror(errno) + ")";
    if (!S_ISDIR(info.st_mode)) return "the data folder " + folder + " is not a folder";
    // Permission bits do not tell the whole story (read-only mounts, root), so try what a save does: an
    // empty file still fits on a full disk, a save's bytes do not.
    const std::string probe = FileIo::Join(folder, ".write_probe");
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write in the data folder " + folder + " (" + std::strerror(errno) + ")";
    const char bytes[PROBE_BYTES] = {};
    const bool written =
        ::write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) return "cannot write in the data folder " + folder + " (" + std::strerror(error) + ")";
    return {};
}

std::string File(std::string_view name) {
    if (FileIo::IsPlainName(name)) return FileIo::Join(Path(), name);
    std::string safe = SanitizedName(name);
    Log::Error("Refused data file name {:?}: not a plain name; using {:?} instead", name, safe);
    return FileIo::Join(Path(), safe);
}

}  // namespace engine::DataFolder

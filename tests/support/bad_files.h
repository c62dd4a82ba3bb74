#pragma once
// The wrong kinds of file a player's data folder may hold in place of a data file, and a way to run a
// check as an unprivileged user (permissions do not stop root, who runs the tests in containers).

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

enum class WrongKind { NamedPipe, Folder, Device };

inline const char* Name(WrongKind kind) {
    switch (kind) {
        case WrongKind::NamedPipe:
            return "named pipe";
        case WrongKind::Folder:
            return "folder";
        case WrongKind::Device:
            return "device";
    }
    return "?";
}

inline constexpr WrongKind ALL_WRONG_KINDS[] = {WrongKind::NamedPipe, WrongKind::Folder, WrongKind::Device};

// Puts a file of that kind at `path` (a device by a link to /dev/zero, which would never end a read).
inline bool PutWrongKind(WrongKind kind, const std::string& path) {
    switch (kind) {
        case WrongKind::NamedPipe:
            return ::mkfifo(path.c_str(), 0644) == 0;
        case WrongKind::Folder:
            return ::mkdir(path.c_str(), 0755) == 0;
        case WrongKind::Device:
            return ::symlink("/dev/zero", path.c_str()) == 0;
    }
    return false;
}

inline void RemoveWrongKind(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Runs `check` in a child process that cannot read files it does not own: as "nobody" when the tests
// run as root, as the same user otherwise. True when the check passed. `folder` is opened up for it.
inline bool RunUnprivileged(const std::string& folder, const std::function<bool()>& check) {
    ::chmod(folder.c_str(), 0777);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        constexpr uid_t NOBODY = 65534;
        if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace test_support

#include "engine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace engine::FileIo {

namespace {

bool syncToDisk = true;

// fsync, or nothing when the programme has turned the syncs off.
int SyncToDisk(int fd) { return syncToDisk ? ::fsync(fd) : 0; }

// Longest file name the common Linux file systems accept.
constexpr std::size_t MAX_NAME_BYTES = 255;

StepHook stepHook = nullptr;

void Step() {
    if (stepHook != nullptr) stepHook();
}

struct SplitPath {
    std::string_view folder;
    std::string_view name;
};

SplitPath Split(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {".", path};
    if (slash == 0) return {"/", path.substr(1)};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

struct Opened {
    int fd = -1;
    ReadStatus status = ReadStatus::Missing;
    int error = 0;
    off_t size = 0;
};

// Opens without blocking and keeps only regular files: a pipe opened for reading returns at once, one
// opened for writing with no reader fails with ENXIO, and a folder or device is told apart by fstat.
Opened OpenRegular(const std::string& path, int flags, mode_t mode = 0) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        int error = errno;
        if (error == ENOENT) return {-1, ReadStatus::Missing, error};
        // ELOOP: a symbolic link where O_NOFOLLOW was asked for.
        if (error == ENXIO || error == EISDIR || error == ELOOP) return {-1, ReadStatus::NotRegular, error};
        return {-1, ReadStatus::Unreadable, error};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return {-1, ReadStatus::Unreadable, error};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {-1, ReadStatus::NotRegular, 0};
    }
    return {fd, ReadStatus::Ok, 0, info.st_size};
}

// The temporary's name is the target's (shortened to keep within the file-name limit) and a unique tail.
constexpr std::string_view TEMPORARY_MARK = ".tmp.";
constexpr std::size_t TEMPORARY_TAIL = 6;  // the XXXXXX that mkstemp fills in, from [A-Za-z0-9]
void AppendTemporaryPrefix(std::string& out, std::string_view name) {
    out += '.';
    out += name.substr(0, 64);
    out += TEMPORARY_MARK;
}

// Where WriteAtomic builds the temporary's path. Kept from one write to the next with room for any path
// the system takes, so that saving a value builds no string (a race saves at its finish).
std::string temporaryPath = PathBuffer();

bool IsTemporaryName(std::string_view name) {
    constexpr std::size_t ending = TEMPORARY_MARK.size() + TEMPORARY_TAIL;
    if (name.size() < 2 + ending || name.front() != '.') return false;
    if (name.substr(name.size() - ending, TEMPORARY_MARK.size()) != TEMPORARY_MARK) return false;
    return std::all_of(name.end() - TEMPORARY_TAIL, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Best effort: when even the truncation fails, the write's own error is still the one worth reporting.
bool TakeBack(int fd, off_t length) { return ::ftruncate(fd, length) == 0; }

}  // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MAX_NAME_BYTES) return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// An existing target we could not read holds a value the game has not seen; it must survive the write.
bool MayReplace(const std::string& path) {
    Opened target = OpenRegular(path, O_RDONLY);
    if (target.fd >= 0) ::close(target.fd);
    if (target.status == ReadStatus::Ok || target.status == ReadStatus::Missing) return true;
    ReadResult why{target.status, {}, target.error};
    Log::Error("Cannot write {}: the file there {}; it is kept as it is", path, Describe(why));
    return false;
}

bool RotateIfLarger(const std::string& path, std::uintmax_t limitBytes) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (static_cast<std::uintmax_t>(info.st_size) <= limitBytes) return false;
    return std::rename(path.c_str(), (path + ROTATED_SUFFIX).c_str()) == 0;
}

bool AppendWhole(int fd, std::string_view record) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    if (WriteAll(fd, record)) return true;
    int error = errno;
    // The disk took part of the record and refused the rest: take the part back rather than leave it torn.
    TakeBack(fd, info.st_size);
    errno = error;
    return false;
}

void SetSyncToDisk(bool sync) { syncToDisk = sync; }

bool AppendLine(const std::string& path, std::string_view line) {
    // A link in the data folder may lead anywhere: a file written to is never reached through one.
    Opened file = OpenRegular(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW, 0644);
    if (file.fd < 0) {
        ReadResult why{file.status, {}, file.error};
        Log::Error("Could not open {} to append: {}", path, Describe(why));
        return false;
    }
    char last = '\n';
    if (file.size > 0 && ::pread(file.fd, &last, 1, file.size - 1) != 1) last = '\n';
    std::string record;
    record.reserve(line.size() + 2);
    if (last != '\n') record += '\n';
    record.append(line);
    record += '\n';
    bool ok = AppendWhole(file.fd, record);
    if (ok && SyncToDisk(file.fd) != 0) {
        int error = errno;
        TakeBack(file.fd, file.size);
        errno = error;
        ok = false;
    }
    if (!ok) Log::Error("Could not append to {}: {}", path, std::strerror(errno));
    ::close(file.fd);
    return ok;
}

bool WriteAtomic(const std::string& path, std::string_view content) {
    SplitPath split = Split(path);
    if (split.name.empty()) {
        Log::Error("Cannot write {}: not a file path", path);
        return false;
    }
    if (!MayReplace(path)) return false;
    // A unique temporary next to the target, so the rename stays within one file system.
    std::string& temporary = temporaryPath;
    temporary.assign(split.folder).append("/");
    AppendTemporaryPrefix(temporary, split.name);
    temporary.append(TEMPORARY_TAIL, 'X');
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, content) && SyncToDisk(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok) {
        Step();
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            ok = false;
            savedErrno = errno;
        }
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        Log::Error("Cannot write {}: {}", path, std::strerror(savedErrno));
        return false;
    }
    Step();
    // The temporary's path starts with the folder's: cut back to it, the folder is synced without a copy.
    temporary.resize(split.folder.size());
    SyncFolder(temporary);
    return true;
}

int RemoveStaleTemporaries(const std::string& path) {
    SplitPath split = Split(path);
    const std::string folder(split.folder);
    std::string prefix;
    AppendTemporaryPrefix(prefix, split.name);
    int removed = 0;
    for (const std::string& name : ListFiles(folder)) {
        if (name.size() == prefix.size() + TEMPORARY_TAIL && name.starts_with(prefix) &&
            IsTemporaryName(name) && Remove(Join(folder, name))) {
            ++removed;
        }
    }
    return removed;
}

int RemoveAllStaleTemporaries(const std::string& folder) {
    int removed = 0;
    for (const std::string& name : ListFiles(folder))
        if (IsTemporaryName(name) && Remove(Join(folder, name))) ++removed;
    return removed;
}

ReadResult ReadFile(const std::string& path, std::size_t limit) {
    Opened file = OpenRegular(path, O_RDONLY);
    if (file.fd < 0) return {file.status, {}, file.error};
    ReadResult result{ReadStatus::Ok, {}, 0};
    if (static_cast<std::size_t>(file.size) > limit) {
        ::close(file.fd);
        return {ReadStatus::TooLarge, {}, 0};
    }
    result.content.reserve(static_cast<std::size_t>(file.size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result = {ReadStatus::Unreadable, {}, errno};
            break;
        }
        if (got == 0) break;
        result.content.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while we read it is held to the same limit.
        if (result.content.size() > limit) {
            result = {ReadStatus::TooLarge, {}, 0};
            break;
        }
    }
    ::close(file.fd);
    return result;
}

std::string Describe(const ReadResult& result) {
    switch (result.status) {
        case ReadStatus::Ok:
            return "is readable";
        case ReadStatus::Missing:
            return "does not exist";
        case ReadStatus::NotRegular:
            return "is not a regular file";
        case ReadStatus::Unreadable:
            return std::string("cannot be read (") + std::strerror(result.error) + ")";
        case ReadStatus::TooLarge:
            return "is too large";
    }
    return "cannot be used";
}

std::optional<std::string> Read(const std::string& path) {
    ReadResult result = ReadFile(path);
    if (result.status == ReadStatus::Ok) return std::move(result.content);
    if (result.status != ReadStatus::Missing) Log::Error("Refused {}: it {}", path, Describe(result));
    return std::nullopt;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool Remove(const std::string& path) {
    Step();
    return ::unlink(path.c_str()) == 0;
}

bool Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
}

// Without it a power cut may bring an old directory entry back.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    SyncToDisk(fd);
    ::close(fd);
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return names;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) break;
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Join(const std::string& folder, std::string_view name) {
    std::string path;
    JoinInto(path, folder, name);
    return path;
}

void JoinInto(std::string& path, std::string_view folder, std::string_view name) {
    path.assign(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

std::string PathBuffer() {
    std::string path;
    path.reserve(PATH_MAX);
    return path;
}

void SetStepHook(StepHook hook) { stepHook = hook; }

}  // namespace engine::FileIo

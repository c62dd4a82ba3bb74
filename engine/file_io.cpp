#include "engine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log.h"

namespace engine::FileIo {

namespace {

// Longest file name the common Linux file systems accept.
constexpr std::size_t MAX_NAME_BYTES = 255;

struct SplitPath {
    std::string folder;
    std::string name;
};

SplitPath Split(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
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

// Makes the rename itself durable; without it a power cut may bring the old directory entry back.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary's name is the target's (shortened to keep within the file-name limit) and a unique tail.
std::string TemporaryPrefix(const std::string& name) { return "." + name.substr(0, 64) + ".tmp."; }
constexpr std::size_t TEMPORARY_TAIL = 6;  // the XXXXXX that mkstemp fills in

}  // namespace

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > MAX_NAME_BYTES) return false;
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool AppendLine(const std::string& path, std::string_view line) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not open {} to append: {}", path, std::strerror(errno));
        return false;
    }
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (reader >= 0) {
            if (::pread(reader, &last, 1, info.st_size - 1) != 1) last = '\n';
            ::close(reader);
        }
    }
    std::string record;
    record.reserve(line.size() + 2);
    if (last != '\n') record += '\n';
    record.append(line);
    record += '\n';
    bool ok = ::write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size()) && ::fsync(fd) == 0;
    if (!ok) Log::Error("Could not append to {}: {}", path, std::strerror(errno));
    ::close(fd);
    return ok;
}

bool WriteAtomic(const std::string& path, std::string_view content) {
    SplitPath split = Split(path);
    if (split.name.empty()) {
        Log::Error("Cannot write {}: not a file path", path);
        return false;
    }
    // A unique temporary next to the target, so the rename stays within one file system.
    std::string pattern = split.folder + "/" + TemporaryPrefix(split.name) + std::string(TEMPORARY_TAIL, 'X');
    std::vector<char> tempPath(pattern.begin(), pattern.end());
    tempPath.push_back('\0');
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && std::rename(tempPath.data(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempPath.data());
        Log::Error("Cannot write {}: {}", path, std::strerror(savedErrno));
        return false;
    }
    SyncFolder(split.folder);
    return true;
}

int RemoveStaleTemporaries(const std::string& path) {
    SplitPath split = Split(path);
    std::string prefix = TemporaryPrefix(split.name);
    int removed = 0;
    for (const std::string& name : ListFiles(split.folder)) {
        if (name.size() == prefix.size() + TEMPORARY_TAIL && name.starts_with(prefix) &&
            Remove(Join(split.folder, name))) {
            ++removed;
        }
    }
    return removed;
}

std::optional<std::string> Read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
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
    if (folder.empty()) return std::string(name);
    std::string path = folder;
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace engine::FileIo

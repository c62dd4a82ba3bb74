#pragma once
// Small, safe file helpers shared by every store that persists state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::FileIo {

// A plain name has no path separators ('/' or '\\'), is not "." or "..", is not empty, has no NUL or
// control characters and fits a file name (255 bytes). Keys and resource names must be plain before
// they are joined into a path.
bool IsPlainName(std::string_view name);

// Writes the whole content to a temporary file in the same folder, flushes and fsyncs it, then renames
// it over `path` (and syncs the folder), so a crash leaves either the old or the new content.
bool WriteAtomic(const std::string& path, std::string_view content);
// Removes the temporaries that writes of `path` interrupted by a crash left behind; returns how many.
int RemoveStaleTemporaries(const std::string& path);

// The whole content of a regular file; nullopt when it is missing or unreadable (callers log).
// Appends one line (a newline is added) with a single write and syncs it. A line cut short by an earlier
// crash is closed first, so every complete line stays readable on its own.
bool AppendLine(const std::string& path, std::string_view line);

std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
// True when a file was removed (false when there was none).
bool Remove(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
bool MakeDirectories(const std::string& path);
// Names (not paths) of the regular files directly in `folder`, sorted by file name (byte order).
std::vector<std::string> ListFiles(const std::string& folder);
std::string Join(const std::string& folder, std::string_view name);

}  // namespace engine::FileIo

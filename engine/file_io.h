#pragma once
// Small, safe file helpers shared by every store that persists state. Every open is non-blocking and
// checked with fstat, so a named pipe, a device or a folder in place of a data file is refused at once
// instead of blocking the game.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::FileIo {

// A plain name has no path separators ('/' or '\\'), is not "." or "..", is not empty, has no NUL or
// control characters and fits a file name (255 bytes). Keys and resource names must be plain before
// they are joined into a path.
bool IsPlainName(std::string_view name);

// Whether writes wait for the disk (fsync) before they count as done. Always on in the game; the test
// programs turn it off, since a test's temporary folder needs no protection from a power cut and the
// syncs cost the suite seconds. Everything else about a write (temporary, rename, take-back) is the same.
void SetSyncToDisk(bool sync);

// Writes the whole content to a temporary file in the same folder, flushes and fsyncs it, then renames
// it over `path` (and syncs the folder), so a crash leaves either the old or the new content. An existing
// `path` that is not a regular file, or that cannot be read, is left alone and the write refused: it may
// hold a value the game could not read, and replacing it would lose that value for good.
bool WriteAtomic(const std::string& path, std::string_view content);
// Whether WriteAtomic may replace `path` (missing, or a readable regular file); logs when it may not.
bool MayReplace(const std::string& path);
// Removes the temporaries that writes of `path` interrupted by a crash left behind; returns how many.
int RemoveStaleTemporaries(const std::string& path);
// The same for every file directly in `folder` (only names of our own temporary pattern).
int RemoveAllStaleTemporaries(const std::string& folder);

// Appends one line (a newline is added) with a single write and syncs it. A line cut short by an earlier
// crash is closed first, so every complete line stays readable on its own. A write the disk refuses part
// of is taken back (the file is truncated to its old length): a line is appended whole or not at all.
bool AppendLine(const std::string& path, std::string_view line);
// The same on an open descriptor, without logging (the log itself uses it); on failure the real cause is
// left in errno.
bool AppendWhole(int fd, std::string_view record);

// A file grown past `limitBytes` becomes "<path>.old" (replacing the one before), so that a file the game
// only appends to keeps at most twice the limit in the folder. A link is never followed. True when moved.
bool RotateIfLarger(const std::string& path, std::uintmax_t limitBytes);
constexpr const char* ROTATED_SUFFIX = ".old";

enum class ReadStatus { Ok, Missing, NotRegular, Unreadable, TooLarge };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string content;
    int error = 0;  // errno of an unreadable file
};
// Files larger than this are refused unless the caller allows more: no data file of ours comes near it.
constexpr std::size_t DEFAULT_READ_LIMIT = 16u << 20;
// The whole content of a regular file, or why there is none; logs nothing.
ReadResult ReadFile(const std::string& path, std::size_t limit = DEFAULT_READ_LIMIT);
// Why a read failed, for a log line ("not a regular file", "Permission denied", ...).
std::string Describe(const ReadResult& result);

// The whole content of a regular file; nullopt when it is missing or cannot be used, which is logged
// unless the file is simply missing.
std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
// True when a file was removed (false when there was none).
bool Remove(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
bool MakeDirectories(const std::string& path);
// Makes renames and removals in `folder` durable.
void SyncFolder(const std::string& folder);
// Names (not paths) of the regular files directly in `folder`, sorted by file name (byte order).
std::vector<std::string> ListFiles(const std::string& folder);
std::string Join(const std::string& folder, std::string_view name);
// The same into `path`, whose room is reused: a store that writes often keeps its paths this way.
void JoinInto(std::string& path, std::string_view folder, std::string_view name);
// An empty string with room for any path the system takes, for such a kept path.
std::string PathBuffer();

// Test hook: called before every step that changes the disk (a temporary written and about to be renamed,
// a rename done, a removal), so a test can stop the process at each of them. Null (the default) is off.
using StepHook = void (*)();
void SetStepHook(StepHook hook);

}  // namespace engine::FileIo

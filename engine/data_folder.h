#pragma once
// The persistent data folder: $XDG_DATA_HOME/<app id> (default ~/.local/share/<app id>),
// or the folder given with --data-dir. Tests point it at a fresh temporary folder.

#include <string>
#include <string_view>

namespace engine::DataFolder {

// The folder (created on first use).
const std::string& Path();
// Points the folder elsewhere (--data-dir, tests) and makes the preference store read from there.
void SetPath(const std::string& path);
// Back to the XDG default; used when a test is over.
void ResetToDefault();
// Claims the folder for this run, at start and before anything in it is read: takes an exclusive lock on
// its ".lock" file (held until the folder changes or the process ends), removes the temporaries that a
// killed write left behind and completes a group of saved values that a kill interrupted. False, with a
// log line, when another running game holds the folder or its lock cannot be held (".lock" is a folder,
// a pipe or a link): the caller stops, since two games writing one folder would each overwrite the
// other's progress. Claiming the folder already held is a no-op.
bool Claim();
constexpr const char* LOCK_FILE_NAME = ".lock";
// Why the folder cannot keep the game's files (it is a file, cannot be created or written, or its path
// leaves no room for a file name within the system's limit); empty when it can. A run checks this before
// it starts, so a race is never played whose rewards would be dropped.
std::string Unusable();
// Longest folder path accepted: the system's limit less room for the longest file name the game writes.
constexpr std::size_t MAX_PATH_LENGTH = 4096 - 256 - 32;
// Path of a file in the data folder; the name must be plain (see FileIo::IsPlainName). A name that is
// not is logged and replaced by a sanitised one (separators and control characters turned into '_'),
// so the path always stays inside the folder.
std::string File(std::string_view name);

}  // namespace engine::DataFolder

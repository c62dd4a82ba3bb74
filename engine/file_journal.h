#pragma once
// Writes a group of files in one folder so that they change together: after a kill at any moment, and
// the next start's Recover, every file of the group holds its old content or every one its new content.
// The group is first written, whole and synced, to a journal file in the folder; then each file is
// replaced atomically; then the journal is removed. A journal found at start is a group that a kill
// interrupted after it became durable, and Recover finishes it.

#include <span>
#include <string>
#include <string_view>

namespace engine::FileJournal {

struct Change {
    std::string name;  // a plain file name in the folder
    std::string content;
};

// False (and logged) when the group could not be made durable; the files then all keep their old
// content. A group made durable whose files could not all be replaced stays pending: it is completed by
// the next Settle or Recover, and no other change is written before it.
bool Commit(const std::string& folder, std::span<const Change> changes);
// Completes an interrupted group; a damaged journal is set aside (".damaged") and logged, not applied.
// True when nothing is left pending.
bool Recover(const std::string& folder);
// Cheap unless a commit of this run is still pending; then it retries it. True when nothing is pending.
bool Settle(const std::string& folder);

constexpr const char* FILE_NAME = ".journal";

}  // namespace engine::FileJournal

/*
 * Saves a group of changes as one text, replaces the target files from it in order and removes
 * that journal last. Commit encodes the text and Recover decodes it, but both finish through
 * ApplyOrKeepPending; redoing a half-applied group is harmless because each write replaces a
 * file's whole content. Pending names the folder whose group stopped partway, and Settle retries
 * it before the next Commit. The text buffer, path buffer and pending folder are shared without a
 * lock, so calls must not overlap.
 */
#include "engine/file_journal.h"

#include <charconv>
#include <optional>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"

namespace engine::FileJournal {

namespace {

// Layout: the header line, the number of changes, then per change "<name bytes> <content bytes>\n",
// the name, the content and "\n"; then the end line. Lengths rather than quoting, so any content passes.
constexpr std::string_view HEADER = "racer journal 1\n";
constexpr std::string_view END = "end\n";
constexpr const char* DAMAGED_SUFFIX = ".damaged";

// The folder whose last group was made durable but not fully applied in this run.
std::optional<std::string>& Pending() {
    // One slot for every folder, held only in memory: after a restart the journal on disk is what
    // tells of an unfinished group.
    static std::optional<std::string> folder;
    return folder;
}

// The journal's text and the paths of a commit, kept from one commit to the next with room made when the
// game starts: a race commits its rewards at the finish, and a group that fits builds no string.
std::string journalText = [] {
    std::string text;
    text.reserve(4096);
    return text;
}();
std::string filePath = FileIo::PathBuffer();

// A 64-bit size has at most 20 digits, so the buffer suffices and the error code needs no check.
void AppendNumber(std::string& text, std::size_t value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
}

// One change named "gold" with content "150" gives the header, "1\n", "4 3\n", "gold150\n" and the
// end line.
void Encode(std::span<const Change> changes, std::string& text) {
    text.assign(HEADER);
    AppendNumber(text, changes.size());
    text += '\n';
    for (const Change& change : changes) {
        AppendNumber(text, change.name.size());
        text += ' ';
        AppendNumber(text, change.content.size());
        text += '\n';
        text += change.name;
        text += change.content;
        text += '\n';
    }
    text += END;
}

// The result refers to the shared buffer and holds only until the next call.
const std::string& PathIn(const std::string& folder, std::string_view name) {
    FileIo::JoinInto(filePath, folder, name);
    return filePath;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Literal(std::string_view expected) {
        if (!text_.starts_with(expected)) return false;
        text_.remove_prefix(expected.size());
        return true;
    }
    // The end of the text is ruled out before the terminator is looked at. On "4 3\n" with a space
    // as terminator it returns 4 and leaves "3\n"; a sign, an overflow or a missing terminator
    // gives nullopt.
    std::optional<std::size_t> Number(char terminator) {
        std::size_t value = 0;
        auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
        if (ec != std::errc() || end == text_.data() || end == text_.data() + text_.size() ||
            *end != terminator)
            return std::nullopt;
        text_.remove_prefix(static_cast<std::size_t>(end - text_.data()) + 1);
        return value;
    }
    std::optional<std::string> Bytes(std::size_t count) {
        if (count > text_.size()) return std::nullopt;
        std::string bytes(text_.substr(0, count));
        text_.remove_prefix(count);
        return bytes;
    }
    bool AtEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

std::optional<Change> DecodeChange(Reader& reader) {
    std::optional<std::size_t> nameBytes = reader.Number(' ');
    std::optional<std::size_t> contentBytes = nameBytes ? reader.Number('\n') : std::nullopt;
    if (!contentBytes) return std::nullopt;
    std::optional<std::string> name = reader.Bytes(*nameBytes);
    std::optional<std::string> content = name ? reader.Bytes(*contentBytes) : std::nullopt;
    // The name is about to be joined to the folder, so one with a slash must not get through.
    if (!content || !reader.Literal("\n") || !FileIo::IsPlainName(*name)) return std::nullopt;
    return Change{std::move(*name), std::move(*content)};
}

std::optional<std::vector<Change>> Decode(std::string_view text) {
    Reader reader(text);
    if (!reader.Literal(HEADER)) return std::nullopt;
    std::optional<std::size_t> count = reader.Number('\n');
    if (!count) return std::nullopt;
    // Grows with each decoded change instead of reserving by the count, which a damaged journal
    // could make huge.
    std::vector<Change> changes;
    for (std::size_t i = 0; i < *count; ++i) {
        std::optional<Change> change = DecodeChange(reader);
        if (!change) return std::nullopt;
        changes.push_back(std::move(*change));
    }
    if (!reader.Literal(END) || !reader.AtEnd()) return std::nullopt;
    return changes;
}

// Replaces every file of the group, then drops the journal; false leaves the journal for a retry.
bool Apply(const std::string& folder, std::span<const Change> changes) {
    for (const Change& change : changes)
        if (!FileIo::WriteAtomic(PathIn(folder, change.name), change.content)) return false;
    const std::string& journal = PathIn(folder, FILE_NAME);
    // Remove is also false when there was no file, so only a journal that still exists counts as a
    // failure.
    if (!FileIo::Remove(journal) && FileIo::Exists(journal)) return false;
    // A journal brought back by a power cut would be applied again by the next Recover.
    FileIo::SyncFolder(folder);
    return true;
}

// False does not mean the old values stand: the journal stays on disk and some files may already
// be new.
bool ApplyOrKeepPending(const std::string& folder, std::span<const Change> changes) {
    if (Apply(folder, changes)) {
        if (Pending() == folder) Pending().reset();
        return true;
    }
    Pending() = folder;
    Log::Error(
        "A group of saved values in {} was only partly written; it will be completed before the next "
        "change or at the next start",
        folder);
    return false;
}

void SetAside(const std::string& path) {
    std::string aside = path + DAMAGED_SUFFIX;
    bool moved = FileIo::Rename(path, aside);
    Log::Error("Save journal {} is damaged and was not applied; {}", path,
               moved ? "kept as " + aside : std::string("it could not be set aside"));
}

}  // namespace

bool Commit(const std::string& folder, std::span<const Change> changes) {
    // Writing a new journal over a pending one would lose the rest of that group.
    if (!Settle(folder)) return false;
    for (const Change& change : changes) {
        if (!FileIo::IsPlainName(change.name)) {
            Log::Error("Refused a group of saved values: {:?} is not a plain file name", change.name);
            return false;
        }
        // Checked before the group becomes durable, so that it is never left pending for good.
        if (!FileIo::MayReplace(PathIn(folder, change.name))) return false;
    }
    // A name given twice is written twice, so its last content stays.
    Encode(changes, journalText);
    if (!FileIo::WriteAtomic(PathIn(folder, FILE_NAME), journalText)) {
        Log::Error("Could not save a group of values in {}; all of them keep their old values", folder);
        return false;
    }
    return ApplyOrKeepPending(folder, changes);
}

bool Recover(const std::string& folder) {
    std::string path = FileIo::Join(folder, FILE_NAME);
    FileIo::ReadResult journal = FileIo::ReadFile(path);
    if (journal.status == FileIo::ReadStatus::Missing) {
        if (Pending() == folder) Pending().reset();
        return true;
    }
    // The journal stays in place and the folder stays pending, so a later call can try again.
    if (journal.status != FileIo::ReadStatus::Ok) {
        Log::Error("Save journal {} {}; it was not applied", path, FileIo::Describe(journal));
        return false;
    }
    std::optional<std::vector<Change>> changes = Decode(journal.content);
    // The journal is renamed into place whole, so an interrupted Commit is not what leaves
    // undecodable text here.
    if (!changes) {
        SetAside(path);
        return true;
    }
    Log::Info("Completing {} saved values that were being written together when the game stopped",
              changes->size());
    return ApplyOrKeepPending(folder, *changes);
}

// Looks only at this run's memory. A journal from an earlier run goes unnoticed, so Recover must
// run on the folder before its first Commit, which would replace that journal.
bool Settle(const std::string& folder) { return Pending() != folder || Recover(folder); }

}  // namespace engine::FileJournal

/*
 * Turns each value into its text, gathers the texts as named files in storage shared by all
 * groups, and hands them over together on commit. Because of that storage, one group must end
 * before the next begins.
 */
#include "game/progression/save_group.h"

#include <cassert>
#include <charconv>
#include <span>
#include <vector>

#include "engine/file_io.h"
#include "engine/file_journal.h"
#include "engine/log.h"
#include "game/progression/serialization_manager.h"

namespace game {

namespace {

constexpr std::string_view EXTENSION = ".dat";

// The files of the group being gathered. Never shrunk, so that each keeps the room its strings took.
std::vector<engine::FileJournal::Change> files(8);
bool gathering = false;

}  // namespace

SaveGroup::SaveGroup() {
    assert(!gathering && "one group of saved values at a time");
    gathering = true;
}

SaveGroup::~SaveGroup() { gathering = false; }

void SaveGroup::Add(std::string_view key, int value) {
    // The longest int, "-2147483648", takes 11 characters, so the conversion cannot run out of
    // room.
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    Put(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void SaveGroup::Add(std::string_view key, bool value) { Put(key, value ? "True" : "False"); }

void SaveGroup::Add(std::string_view key, std::string_view value) { Put(key, value); }

void SaveGroup::Put(std::string_view key, std::string_view text) {
    // The extension counts towards the 255 characters, so the longest key has 251.
    if (!engine::FileIo::IsPlainName(key) || key.size() + EXTENSION.size() > 255) {
        engine::Log::Error("Refused save key \"{}\": not a plain file name", key);
        refused_ = true;
        return;
    }
    std::size_t at = 0;
    while (at < count_ && std::string_view(files[at].name).substr(0, files[at].name.size() - EXTENSION.size()) != key)
        ++at;
    if (at == count_) {
        // Starts at 8 entries, so doubling always makes room: a ninth key grows it to 16.
        if (files.size() == count_) files.resize(count_ * 2);
        files[count_].name.assign(key).append(EXTENSION);
        ++count_;
    }
    files[at].content.assign(text);
}

bool SaveGroup::Commit() {
    if (refused_) return false;
    if (count_ == 0) return true;
    // Entries past `count_` are leftovers of earlier groups and must stay out of the span.
    return SerializationManager::CommitFiles(std::span(files.data(), count_));
}

}  // namespace game

/*
 * Keeps achievements and leaderboards in a JSON file, and the sign-in state and open screen in
 * memory. Each report loads the whole record, changes one entry and writes it back, and the
 * listings load it afresh, so no record is cached between calls. Reports do not depend on being
 * signed in. Reset clears the memory side and the subscribers but leaves the file alone.
 */
#include "platform/game_services.h"

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/json_file.h"
#include "engine/log.h"

namespace platform {

namespace {

struct ServicesState {
    bool signedIn = false;
    bool signInAvailable = true;
    ServicesScreen screen = ServicesScreen::None;
    std::string leaderboard;
    LeaderboardTimeScope scope = LeaderboardTimeScope::AllTime;
};

ServicesState& State() {
    static ServicesState state;
    return state;
}

std::string StorePath() { return engine::DataFolder::File(GameServices::FILE_NAME); }

struct Record {
    nlohmann::json store;
    bool writable = true;  // false while a file we cannot read is in the way
};

// The stored record; a damaged file is set aside so the player's earlier unlocks are not overwritten.
Record Load() {
    engine::JsonFile::Result file = engine::JsonFile::Load(StorePath(), "Game services file");
    Record record{std::move(file.document), file.outcome != engine::JsonFile::Outcome::Unreadable};
    // Makes sure both sections are objects, so callers can index them by name; a missing section,
    // or one of another type, becomes an empty object.
    for (const char* section : {"achievements", "leaderboards"}) {
        if (!record.store.contains(section) || !record.store[section].is_object())
            record.store[section] = nlohmann::json::object();
    }
    return record;
}

void Save(const Record& record) {
    // When the file could not be read, the change is dropped rather than written over it.
    if (!record.writable) return;
    if (!engine::FileIo::WriteAtomic(StorePath(), record.store.dump(2)))
        engine::Log::Error("Could not save the game services record");
}

nlohmann::json& AchievementEntry(nlohmann::json& store, std::string_view name) {
    nlohmann::json& entry = store["achievements"][std::string(name)];
    // Indexing a new name creates a null entry, which gets its defaults here. The reference
    // returned points into the store, so the store must outlive it.
    if (!entry.is_object()) entry = {{"unlocked", false}, {"progress", 0.0}};
    return entry;
}

// Reads a field without throwing on a wrong type: a missing or mismatched value gives the
// fallback. Booleans need their own branch because JSON does not count them as numbers. Either
// kind of number is accepted, so a stored 40 reads as 40.0 for a double.
template <class T>
T ValueOr(const nlohmann::json& entry, const char* field, T fallback) {
    auto found = entry.find(field);
    if (found == entry.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return found->is_boolean() ? found->template get<bool>() : fallback;
    } else {
        return found->is_number() ? found->template get<T>() : fallback;
    }
}

}  // namespace

bool GameServices::IsInitialized() { return State().signedIn; }

void GameServices::ManagedInitialization() {
    ServicesState& s = State();
    if (s.signInAvailable) {
        // Set before the event is raised, so handlers already see the player as signed in.
        s.signedIn = true;
        engine::Log::Info("Game services: signed in");
        OnUserLoginSucceeded.Raise();
    } else {
        engine::Log::Info("Game services: sign-in failed");
        OnUserLoginFailed.Raise();
    }
}

void GameServices::SignOut() {
    State().signedIn = false;
    CloseScreen();
}

void GameServices::UnlockAchievement(std::string_view name) { ReportAchievementProgress(name, 100.0); }

void GameServices::ReportAchievementProgress(std::string_view name, double percentage) {
    Record record = Load();
    nlohmann::json& entry = AchievementEntry(record.store, name);
    // Progress never goes back, as on the real service.
    double progress = std::max(ValueOr(entry, "progress", 0.0), percentage);
    entry["progress"] = progress;
    // An unlocked achievement stays unlocked. With 40 stored, a report of 25 leaves 40 and locked,
    // while a report of 100 stores 100 and unlocks it.
    entry["unlocked"] = ValueOr(entry, "unlocked", false) || progress >= 100.0;
    Save(record);
}

// The count is a running total, not an increment, because the larger value wins: 5 steps followed
// by 3 leave 5.
void GameServices::ReportAchievementSteps(std::string_view name, int steps) {
    ReportAchievementProgress(name, static_cast<double>(steps));
}

void GameServices::ReportScore(std::string_view leaderboard, std::int64_t score) {
    Record record = Load();
    nlohmann::json& entry = record.store["leaderboards"][std::string(leaderboard)];
    if (!entry.is_object()) entry = nlohmann::json::object();
    int submissions = ValueOr(entry, "submissions", 0);
    std::int64_t best = ValueOr<std::int64_t>(entry, "best", score);
    // The first score is taken as it is, so a negative one is not lost to a default of zero.
    // Scores of -20, 50 and 30 in turn end with best 50, last 30 and 3 submissions.
    entry["best"] = submissions == 0 ? score : std::max(best, score);
    entry["last"] = score;
    entry["submissions"] = submissions + 1;
    Save(record);
}

void GameServices::ShowAchievementsUI() {
    ServicesState& s = State();
    s.screen = ServicesScreen::Achievements;
    s.leaderboard.clear();
}

void GameServices::ShowLeaderboardUI(std::string_view leaderboard, LeaderboardTimeScope scope) {
    ServicesState& s = State();
    s.screen = ServicesScreen::Leaderboards;
    s.leaderboard = leaderboard;
    s.scope = scope;
}

ServicesScreen GameServices::OpenScreen() { return State().screen; }
// Refers to the live state, so the text changes when a screen is opened or closed.
const std::string& GameServices::OpenLeaderboard() { return State().leaderboard; }
LeaderboardTimeScope GameServices::OpenTimeScope() { return State().scope; }

void GameServices::CloseScreen() {
    ServicesState& s = State();
    s.screen = ServicesScreen::None;
    s.leaderboard.clear();
    s.scope = LeaderboardTimeScope::AllTime;
}

std::vector<AchievementState> GameServices::Achievements() {
    std::vector<AchievementState> out;
    // Held in a local because items() only refers to the object it walks. The library keeps object
    // keys sorted, which gives the name order.
    nlohmann::json store = Load().store;
    for (const auto& [name, entry] : store["achievements"].items()) {
        if (!entry.is_object()) continue;
        out.push_back({name, ValueOr(entry, "unlocked", false), ValueOr(entry, "progress", 0.0)});
    }
    return out;
}

std::vector<LeaderboardState> GameServices::Leaderboards() {
    std::vector<LeaderboardState> out;
    nlohmann::json store = Load().store;
    for (const auto& [name, entry] : store["leaderboards"].items()) {
        // An entry that is not an object is left out of the list rather than shown with zeros.
        if (!entry.is_object()) continue;
        out.push_back({name, ValueOr<std::int64_t>(entry, "best", 0), ValueOr<std::int64_t>(entry, "last", 0),
                       ValueOr(entry, "submissions", 0)});
    }
    return out;
}

// Reads the file through the full list and returns a copy. The name must match exactly; a board
// with no stored entry gives nullopt.
std::optional<LeaderboardState> GameServices::Leaderboard(std::string_view name) {
    for (LeaderboardState& board : Leaderboards())
        if (board.name == name) return board;
    return std::nullopt;
}

void GameServices::SetSignInAvailable(bool available) { State().signInAvailable = available; }

void GameServices::Reset() {
    State() = ServicesState{};
    OnUserLoginSucceeded.Clear();
    OnUserLoginFailed.Clear();
}

}  // namespace platform

/*
 * Keeps the scheduled notifications in one in-memory store and mirrors it to a JSON file in the
 * data folder. Calls that read or change the list reach it through Loaded(), which reads the file
 * on first use. Each change ends in Save(), which recomputes the earliest fire time and rewrites
 * the whole file, so AnyDue() can answer from one number. TakeDue() removes what is due, saves,
 * and only then hands the notifications to the desktop if that is switched on.
 */
#include "platform/notifications/local_notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data_folder.h"
#include "engine/file_io.h"
#include "engine/json_file.h"
#include "engine/log.h"

extern char** environ;

namespace platform {
namespace {

struct Store {
    bool loaded = false;
    std::vector<LocalNotification> pending;
    // Saved with the list so the count goes on after a restart: once ids 1 and 2 are given out,
    // the file holds 3.
    std::int64_t nextId = 1;
    // Earliest fire time of `pending`, so the frame check compares two numbers.
    std::int64_t earliest = INT64_MAX;
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
Store& TheStore() {
    static Store store;
    return store;
}

bool desktopDelivery = false;

std::string Path() { return engine::DataFolder::File(LocalNotifications::FILE_NAME); }

// Has to run after every change to `pending`, or AnyDue() answers from an old time. Fire times 500
// and 300 give 300; an empty list gives INT64_MAX, so nothing counts as due.
void UpdateEarliest(Store& store) {
    store.earliest = INT64_MAX;
    for (const auto& n : store.pending) store.earliest = std::min(store.earliest, n.fireTime.ToSeconds());
}

// A title or body may be left out; one that is not text is logged and left empty.
std::string Text(const nlohmann::json& notification, std::string_view key) {
    if (!notification.contains(key)) return "";
    std::optional<std::string> text = engine::JsonFile::String(notification, key);
    if (!text) engine::Log::Warning("{}: a notification's \"{}\" is not text; left empty", Path(), key);
    return text.value_or("");
}

// An entry without a text id or a readable fire time gives nullopt, and the caller drops it; title
// and body are optional.
std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    using engine::JsonFile::String;
    LocalNotification n;
    const std::optional<std::string> id = String(j, "id");
    const std::optional<std::string> fireTime = String(j, "fireTime");
    if (!id || !fireTime || !engine::DateTime::Parse(*fireTime, n.fireTime)) return std::nullopt;
    n.id = *id;
    n.title = Text(j, "title");
    n.body = Text(j, "body");
    return n;
}

// Read through the bounded reader: a file too large, too deep or no JSON object is set aside; a member
// of the wrong type loses only that member (or that notification), never the start of the game.
void LoadFile(Store& store) {
    const engine::JsonFile::Result file = engine::JsonFile::Load(Path(), "Notifications file");
    // Any other outcome leaves the store as built: nothing pending, ids from 1.
    if (file.outcome != engine::JsonFile::Outcome::Loaded) return;
    const auto pending = file.document.find("pending");
    if (pending == file.document.end() || !pending->is_array()) {
        engine::Log::Warning("{}: no \"pending\" list; no notification is pending", Path());
        return;
    }
    const std::optional<std::int64_t> nextId = engine::JsonFile::Integer(file.document, "nextId");
    if (!nextId) engine::Log::Warning("{}: \"nextId\" is not a whole number; counting from 1", Path());
    // Ids never start below 1: a stored 0 or -5 becomes 1, a stored 7 stays 7.
    store.nextId = std::max<std::int64_t>(1, nextId.value_or(1));
    for (const auto& entry : *pending) {
        if (auto n = FromJson(entry)) {
            store.pending.push_back(std::move(*n));
        } else {
            engine::Log::Warning("{}: a damaged notification is dropped", Path());
        }
    }
}

Store& Loaded() {
    Store& store = TheStore();
    if (!store.loaded) {
        // Set before reading, so a file that fails to load is not read again on each call; only
        // Reset() makes it load anew.
        store.loaded = true;
        LoadFile(store);
        UpdateEarliest(store);
    }
    return store;
}

// A failed write is logged and the change stays in memory; the next Save() writes the full list
// again.
void Save(Store& store) {
    UpdateEarliest(store);
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : store.pending)
        pending.push_back(
            {{"id", n.id}, {"fireTime", n.fireTime.ToString()}, {"title", n.title}, {"body", n.body}});
    const nlohmann::json j = {{"nextId", store.nextId}, {"pending", pending}};
    if (!engine::FileIo::WriteAtomic(Path(), j.dump(2)))
        engine::Log::Error("{}: the pending notifications could not be saved", Path());
}

// notify-send with fixed arguments, no shell; the notifier is not waited for beyond its own exit.
void SendToDesktop(const LocalNotification& n) {
    // Local copies, because argv takes pointers to non-const characters.
    std::string title = n.title, body = n.body;
    char program[] = "notify-send";
    char appName[] = "--app-name=Arcade Racer";
    char* argv[] = {program, appName, title.data(), body.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        engine::Log::Info("No desktop notifier (notify-send) for '{}'", n.title);
        return;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

std::string LocalNotifications::Schedule(const engine::DateTime& fireTime, std::string_view title,
                                         std::string_view body) {
    Store& store = Loaded();
    // The id is the counter before it moves on: with nextId 4 the notification gets "4", and
    // Save() writes 5.
    LocalNotification n{std::to_string(store.nextId++), fireTime, std::string(title), std::string(body)};
    store.pending.push_back(n);
    Save(store);
    return n.id;
}

void LocalNotifications::Cancel(std::string_view id) {
    Store& store = Loaded();
    const auto removed = std::erase_if(store.pending, [&](const LocalNotification& n) { return n.id == id; });
    // An unknown id costs no file write.
    if (removed > 0) Save(store);
}

void LocalNotifications::CancelAll() {
    Store& store = Loaded();
    store.pending.clear();
    Save(store);
}

std::vector<LocalNotification> LocalNotifications::Pending() { return Loaded().pending; }

bool LocalNotifications::AnyDue(const engine::DateTime& now) { return Loaded().earliest <= now.ToSeconds(); }

std::vector<LocalNotification> LocalNotifications::TakeDue(const engine::DateTime& now) {
    Store& store = Loaded();
    std::vector<LocalNotification> due;
    // Leaves before the list is copied or the file rewritten, which keeps a call with nothing due
    // cheap.
    if (!AnyDue(now)) return due;
    const std::int64_t at = now.ToSeconds();
    for (const auto& n : store.pending)
        if (n.fireTime.ToSeconds() <= at) due.push_back(n);
    std::erase_if(store.pending, [at](const LocalNotification& n) { return n.fireTime.ToSeconds() <= at; });
    // Stable, so equal fire times keep their scheduling order: A at 30, B at 10, C at 30 come out
    // as B, A, C.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.fireTime.ToSeconds() < b.fireTime.ToSeconds();
    });
    // Saved before delivery, so once written, these are not pending again if the game ends while
    // the notifier runs.
    Save(store);
    if (desktopDelivery)
        for (const auto& n : due) SendToDesktop(n);
    return due;
}

void LocalNotifications::SetDesktopDelivery(bool on) { desktopDelivery = on; }

// The file stays as it is; the next call reads it from the data folder in use by then.
void LocalNotifications::Reset() {
    TheStore() = Store{};
    desktopDelivery = false;
}

}  // namespace platform

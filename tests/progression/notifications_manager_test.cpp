// Local notifications: scheduled with a fire time, kept in the data folder across runs, cancelled by
// the key they were scheduled under, and handed out once when due.

#include "game/progression/notifications_manager.h"

#include <filesystem>
#include <string>

#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/notifications/local_notifications.h"
#include "ui/ui_fixture.h"

namespace {

using game::NotificationsManager;
using platform::LocalNotifications;

class NotificationsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Drops what an earlier test left in memory; the next use reads this test's own folder.
        LocalNotifications::Reset();
        engine::Device::SetClock(&clock_);
    }
    void TearDown() override {
        // The device holds a pointer to clock_, a member of this fixture, so it must let go before
        // the fixture is destroyed.
        engine::Device::SetClock(nullptr);
        LocalNotifications::Reset();
        UiTest::TearDown();
    }
    // One minute before midnight, so that the delays used here carry fire times into the next day.
    engine::FakeClock clock_{{2026, 7, 1, 23, 59, 0}};
};

TEST_F(NotificationsTest, ScheduledNotificationsSurviveARestartAndAreDeliveredOnceInOrder) {
    // Scheduled first but due last: 125 seconds after 23:59:00 is 00:01:05 on the next day.
    // Pending keeps the order of scheduling, while TakeDue hands out by fire time.
    NotificationsManager::CreateNotification("upgrade", "Upgrade completed", "Visit your garage.", 125);
    NotificationsManager::CreateNotification("freeCoins", "Coins", "Collect them.", 60);
    ASSERT_TRUE(engine::FileIo::Exists(data_.File(LocalNotifications::FILE_NAME)));

    LocalNotifications::Reset();  // a new run reads them back
    ASSERT_EQ(LocalNotifications::Pending().size(), 2u);
    EXPECT_EQ(LocalNotifications::Pending()[0].fireTime.ToString(), "2026-07-02 00:01:05");

    // One second short of the earlier delay of 60.
    clock_.AdvanceSeconds(59);
    EXPECT_FALSE(LocalNotifications::AnyDue(engine::Device::Now()));
    // Now 259 seconds on, past both delays, so one call hands out both.
    clock_.AdvanceSeconds(200);
    const auto due = LocalNotifications::TakeDue(engine::Device::Now());
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "Coins");
    EXPECT_EQ(due[1].title, "Upgrade completed");
    EXPECT_TRUE(LocalNotifications::TakeDue(engine::Device::Now()).empty());
    // Reading the file again proves that the delivered ones were removed from it as well, not just
    // from memory.
    LocalNotifications::Reset();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(NotificationsTest, CancellingByKeyRemovesOnlyThatOneAndAnUnusedKeyDoesNothing) {
    NotificationsManager::CreateNotification("upgrade", "Upgrade completed", "", 100);
    NotificationsManager::CreateNotification("freeCoins", "Coins", "", 100);
    NotificationsManager::CancelNotification("neverUsed");
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u);
    NotificationsManager::CancelNotification("upgrade");
    ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
    EXPECT_EQ(LocalNotifications::Pending()[0].title, "Coins");
    EXPECT_FALSE(engine::Prefs::GetString(NotificationsManager::IdKey("upgrade"), "").empty())
        << "the id stays stored";
    NotificationsManager::CancelAllNotifications();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(NotificationsTest, ADamagedFileLeavesNothingPendingAndIsLogged) {
    engine::FileIo::WriteAtomic(data_.File(LocalNotifications::FILE_NAME), "{not json");
    engine::LogCapture log;
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(log.Contains(LocalNotifications::FILE_NAME));
    // A file that couldn't be read must not block scheduling: the new notification is the only one
    // pending.
    NotificationsManager::CreateNotification("upgrade", "Upgrade completed", "", 10);
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u);
}

// A file written by another version or by hand: a member of the wrong type loses that member or that
// notification, never the start of the game; what is no notifications file at all is set aside.
TEST_F(NotificationsTest, WrongTypesInTheFileLoseOnlyWhatTheyHold) {
    // Midnight, a minute ahead of the test clock, so a surviving notification is still pending.
    const std::string due = "\"fireTime\": \"" + engine::DateTime{2026, 7, 2, 0, 0, 0}.ToString() + "\"";
    const std::string good = "{\"id\": \"1\", " + due + ", \"title\": \"Upgrade completed\"}";
    struct Case {
        std::string text;
        std::size_t pending;
        bool setAside;
    };
    // A bad nextId, as text or as the largest 64-bit number, costs no notification. A title or
    // body of the wrong type loses just itself, but a bad id or fireTime loses its notification,
    // which leaves one of three in the fourth row. A bad pending list counts as empty and the file
    // stays. An array at the top level, or a file of over 5 MiB, is set aside whole.
    const Case cases[] = {
        {"{\"nextId\": \"5\", \"pending\": [" + good + "]}", 1, false},
        {"{\"nextId\": 18446744073709551615, \"pending\": [" + good + "]}", 1, false},
        {"{\"pending\": [{\"id\": \"2\", " + due + ", \"title\": 7, \"body\": [1]}]}", 1, false},
        {"{\"pending\": [{\"id\": 3, " + due + "}, {\"id\": \"4\", \"fireTime\": 20260702}, " + good + "]}",
         1, false},
        {"{\"pending\": \"none\"}", 0, false},
        {"[" + good + "]", 0, true},
        {"{\"pending\": [" + good + "], \"pad\": \"" + std::string(5u << 20, 'x') + "\"}", 0, true},
    };
    for (const Case& c : cases) {
        const std::string path = data_.File(LocalNotifications::FILE_NAME);
        // A copy set aside in an earlier round would otherwise answer this round's exists check.
        std::filesystem::remove(path + ".damaged");
        ASSERT_TRUE(engine::FileIo::WriteAtomic(path, c.text));
        // Forgets the notifications in memory, so that Pending has to read the file just written.
        LocalNotifications::Reset();
        engine::LogCapture log;
        // The text is cut to 120 characters because the last row is over 5 MiB long.
        EXPECT_EQ(LocalNotifications::Pending().size(), c.pending) << c.text.substr(0, 120);
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), c.setAside) << c.text.substr(0, 120);
        EXPECT_TRUE(log.Contains(LocalNotifications::FILE_NAME)) << c.text.substr(0, 120);
        NotificationsManager::CreateNotification("upgrade", "Upgrade completed", "", 10);
        // One more than survived, so a fresh id was found whatever nextId held.
        EXPECT_EQ(LocalNotifications::Pending().size(), c.pending + 1) << "scheduling still works";
    }
}

}  // namespace

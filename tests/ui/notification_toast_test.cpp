// Notifications that fall due while the game runs show as a toast for a few seconds, once each, on a
// canvas that outlives the scene it was made in.

#include "game/ui/notification_toast.h"

#include "content/notification_toast_screen.h"
#include "engine/device.h"
#include "engine/ui/text.h"
#include "game/progression/notifications_manager.h"
#include "platform/notifications/local_notifications.h"
#include "ui/game_fixture.h"

namespace {

// Builds the toast in a scene called Boot, moves on to Menu and finds the toast again among the
// persistent objects, so the tests see it after its own scene has gone. They then move a fake
// device clock by hand to make a notification fall due, and run frames for the toast to react.
class NotificationToastTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetClock(&clock_);
        Open("Boot", [](engine::Scene& scene) { content::BuildNotificationToast(scene); });
        Frames(1);
        engine::SceneManager::LoadSceneNow("Menu");
        Frames(1);
        toast = engine::SceneManager::Persistent().Find("NotificationCanvas/Toast");
    }
    void TearDown() override {
        // The device holds a bare pointer to a member of this fixture, so it is dropped before the
        // fixture dies.
        engine::Device::SetClock(nullptr);
        GameTest::TearDown();
    }
    std::string Title() const { return toast->Find("Title")->GetComponent<engine::Text>()->text; }

    engine::FakeClock clock_{{2026, 2, 1, 8, 0, 0}};
    engine::SceneObject* toast = nullptr;
};

TEST_F(NotificationToastTest, ADueNotificationShowsOnceThenTheToastGoes) {
    ASSERT_NE(toast, nullptr);
    game::NotificationsManager::CreateNotification("upgrade", "Upgrade completed",
                                                   "Visit your garage to check it.", 25);
    // At 24 of the 25 seconds the toast must still be hidden; one more second reaches the due time
    // exactly.
    clock_.AdvanceSeconds(24);
    Frames(1);
    EXPECT_FALSE(toast->ActiveSelf());
    clock_.AdvanceSeconds(1);
    Frames(1);
    ASSERT_TRUE(toast->ActiveSelf());
    EXPECT_EQ(Title(), "Upgrade completed");
    EXPECT_EQ(toast->Find("Body")->GetComponent<engine::Text>()->text, "Visit your garage to check it.");
    // Showing the notification also takes it off the pending list.
    EXPECT_TRUE(platform::LocalNotifications::Pending().empty());
    RunFor(5.0);
    EXPECT_FALSE(toast->ActiveSelf());
}

TEST_F(NotificationToastTest, BootingAgainMakesNoSecondToast) {
    engine::SceneManager::LoadSceneNow("Boot");
    Frames(1);
    int toasts = 0;
    // Counts the roots, as a lookup by path would not reveal a duplicate.
    for (const engine::SceneObject* root : engine::SceneManager::Persistent().Roots())
        if (root->name == "NotificationCanvas") ++toasts;
    EXPECT_EQ(toasts, 1);
}

}  // namespace

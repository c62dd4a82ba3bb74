/*
 * Checks the path from GameServicesManager's static calls to the platform services and the record
 * they keep in the data folder. Calls are dropped until Login succeeds, so a test that expects a
 * result signs in first and then reads GameServices back. The fixture resets the static state
 * around each test, while the data folder lasts for the whole test, which lets a reset in the
 * middle stand for a restart. Other tests put a damaged record in that folder, or boot a scene to
 * see what the manager component does by itself.
 */
#include "game/services/game_services_manager.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "game/services/mobile_services_initializer.h"
#include "services/services_fixture.h"

using game::GameServicesManager;
using platform::GameServices;
using platform::ServicesScreen;

namespace {

class GameServicesManagerTest : public testsupport::ServicesTest {
protected:
    // Loads a scene with the manager component and runs one frame, so its sign-in has been tried
    // by the time this returns. Menu is registered empty: a manager still present after moving
    // there was carried over, not created again.
    void BootWithManager() {
        engine::SceneManager::Register("Boot", [](engine::Scene& s) {
            s.CreateObject("Services").AddComponent<GameServicesManager>();
        });
        engine::SceneManager::Register("Menu", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("Boot");
        engine::EngineLoop::Frame(0.016f);
    }
};

TEST_F(GameServicesManagerTest, EveryCallIsDroppedWhileSignedOut) {
    GameServicesManager::ReportAchievement("firstcar");
    GameServicesManager::ReportAchievement("firstwin", 50.0);
    GameServicesManager::ReportAchievementByStep("allstars", 3);
    GameServicesManager::SubmitScore("stars", 3);
    GameServicesManager::ShowAchievements();
    GameServicesManager::ShowLeaderboards();
    EXPECT_FALSE(GameServicesManager::IsInitialized());
    EXPECT_EQ(GameServices::OpenScreen(), ServicesScreen::None);
    // Dropped calls must not even create the record file.
    EXPECT_TRUE(folder.Files().empty());

    // Signing in later does not replay what was dropped.
    GameServicesManager::Login();
    EXPECT_TRUE(GameServicesManager::IsInitialized());
    EXPECT_TRUE(GameServices::Achievements().empty());
    EXPECT_TRUE(GameServices::Leaderboards().empty());
}

TEST_F(GameServicesManagerTest, SignedInCallsReachTheServices) {
    GameServicesManager::Login();
    GameServicesManager::ReportAchievement("firstcar");
    GameServicesManager::ReportAchievement("allstars", 40.0);
    GameServicesManager::ReportAchievementByStep("firstseason", 2);
    GameServicesManager::SubmitScore("stars", 2);
    GameServicesManager::SubmitScore("stars", 1);
    auto achievements = GameServices::Achievements();
    // The list comes back in name order, not in the order of reporting: allstars, firstcar,
    // firstseason. The indexes below depend on that.
    ASSERT_EQ(achievements.size(), 3u);
    EXPECT_EQ(achievements[0].name, "allstars");
    EXPECT_FALSE(achievements[0].unlocked);
    EXPECT_DOUBLE_EQ(achievements[0].progress, 40.0);
    EXPECT_TRUE(achievements[1].unlocked);  // firstcar
    // Steps are stored as the progress number itself, so 2 steps read as 2.0.
    EXPECT_DOUBLE_EQ(achievements[2].progress, 2.0);
    auto board = GameServices::Leaderboard("stars");
    ASSERT_TRUE(board);
    // Scores 2 and then 1 were submitted: the best stays at 2, the last becomes 1, and both count
    // as submissions.
    EXPECT_EQ(board->best, 2);
    EXPECT_EQ(board->last, 1);
    EXPECT_EQ(board->submissions, 2);

    GameServicesManager::ShowLeaderboards("stars", platform::LeaderboardTimeScope::Week);
    EXPECT_EQ(GameServices::OpenScreen(), ServicesScreen::Leaderboards);
    EXPECT_EQ(GameServices::OpenLeaderboard(), "stars");
    EXPECT_EQ(GameServices::OpenTimeScope(), platform::LeaderboardTimeScope::Week);
    GameServicesManager::ShowAchievements();
    EXPECT_EQ(GameServices::OpenScreen(), ServicesScreen::Achievements);
}

TEST_F(GameServicesManagerTest, LoginAndLogoutOnlyActWhenTheyChangeSomething) {
    int signIns = 0;
    // The counter's address serves as the listener's key, and the callback refers to the local
    // counter, so it must not be called once this test has returned.
    GameServices::OnUserLoginSucceeded.Add(&signIns, [&] { ++signIns; });
    GameServicesManager::Logout();
    EXPECT_FALSE(GameServicesManager::IsInitialized());
    GameServicesManager::Login();
    GameServicesManager::Login();
    // The second Login finds the player signed in already and raises no event, so the count stays
    // at one.
    EXPECT_EQ(signIns, 1);
    GameServicesManager::Logout();
    EXPECT_FALSE(GameServicesManager::IsInitialized());

    int failures = 0;
    GameServices::OnUserLoginFailed.Add(&failures, [&] { ++failures; });
    // The player was signed out just above. Were they still signed in, Login would do nothing and
    // no failure would be reported.
    GameServices::SetSignInAvailable(false);
    GameServicesManager::Login();
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(GameServicesManager::IsInitialized());
}

TEST_F(GameServicesManagerTest, ProgressSurvivesARestartAndNeverGoesBack) {
    GameServicesManager::Login();
    GameServicesManager::ReportAchievement("firstwin");
    GameServicesManager::ReportAchievement("allstars", 80.0);
    // This clears the state in memory, but the record stays in the data folder, so whatever is
    // found afterwards was read from the file.
    GameServices::Reset();  // a new run
    GameServicesManager::Login();
    GameServicesManager::ReportAchievement("allstars", 30.0);
    auto achievements = GameServices::Achievements();
    ASSERT_EQ(achievements.size(), 2u);
    // The later report of 30 is lower than the stored 80, so 80 stands. The unlocked firstwin is
    // second in name order.
    EXPECT_DOUBLE_EQ(achievements[0].progress, 80.0);
    EXPECT_TRUE(achievements[1].unlocked);
}

TEST_F(GameServicesManagerTest, DamagedRecordIsKeptAsideAndServicesCarryOn) {
    folder.Put(GameServices::FILE_NAME, "{ not json");
    GameServicesManager::Login();
    // Capture begins after Login, so the warning has to come from the report that reads the
    // record.
    engine::LogCapture log;
    GameServicesManager::ReportAchievement("firstcar");
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(folder.Content(std::string(GameServices::FILE_NAME) + ".damaged"), "{ not json");
    ASSERT_EQ(GameServices::Achievements().size(), 1u);
}

// Deep nesting used to overflow the stack when the record was written back, in every stage race.
TEST_F(GameServicesManagerTest, DeeplyNestedOrHugeRecordIsSetAsideNotWrittenBack) {
    const std::string deep =
        R"({"achievements": {"x": )" + std::string(300000, '[') + std::string(300000, ']') + "}}";
    // This record is well formed and shallow, with 5,242,880 spaces of padding, so size alone must
    // get it refused. The other one is about 600,000 characters and tests depth.
    const std::string huge = R"({"achievements": {}, "pad": ")" + std::string(5u << 20, ' ') + R"("})";
    for (const std::string& record : {deep, huge}) {
        folder.Put(GameServices::FILE_NAME, record);
        // On the second pass the player is signed in already, so this changes nothing and the
        // score submission itself must notice the replaced file.
        GameServicesManager::Login();
        engine::LogCapture log;
        GameServicesManager::SubmitScore("stars", 3);
        EXPECT_TRUE(log.Contains("damaged"));
        // Sizes are compared so that a failure does not print megabytes of text.
        EXPECT_EQ(folder.Content(std::string(GameServices::FILE_NAME) + ".damaged").size(), record.size());
        ASSERT_TRUE(GameServices::Leaderboard("stars").has_value());
        EXPECT_EQ(GameServices::Leaderboard("stars")->best, 3);
    }
}

TEST_F(GameServicesManagerTest, ManagerSignsInWhenItStartsAndSurvivesSceneLoads) {
    BootWithManager();
    ASSERT_NE(GameServicesManager::instance, nullptr);
    EXPECT_TRUE(GameServicesManager::IsInitialized());
    engine::SceneManager::LoadScene("Menu");
    engine::EngineLoop::Frame(0.016f);
    EXPECT_NE(GameServicesManager::instance, nullptr);
}

TEST_F(GameServicesManagerTest, ManagerLogsSignInNotices) {
    GameServices::SetSignInAvailable(false);
    // The capture must exist before the boot, because the failed sign-in is logged while the scene
    // starts.
    engine::LogCapture log;
    BootWithManager();
    EXPECT_FALSE(GameServicesManager::IsInitialized());
    EXPECT_TRUE(log.Contains("sign-in failed"));
}

// Two initializers share a scene, yet the services may start once only. No frame runs before the
// checks, so that start has to happen during the load itself.
TEST_F(GameServicesManagerTest, MobileServicesStartOnce) {
    engine::SceneManager::Register("Boot", [](engine::Scene& s) {
        s.CreateObject("A").AddComponent<game::MobileServicesInitializer>();
        s.CreateObject("B").AddComponent<game::MobileServicesInitializer>();
    });
    engine::SceneManager::LoadSceneNow("Boot");
    EXPECT_TRUE(platform::MobileServices::IsInitialized());
    EXPECT_EQ(platform::MobileServices::InitializeCount(), 1);
}

}  // namespace

/*
 * Checks that the two services buttons follow the sign-in state: shown while the player is signed
 * in, hidden after a sign-out or a failed sign-in. OpenOptions builds a menu scene and keeps
 * pointers into it, so it has to run before Shown, Hidden or any press. Presses go through
 * ButtonServices, and the results are read back from the buttons' active flags and from the screen
 * GameServices has open.
 */
#include "game/services/button_services.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "services/services_fixture.h"

using game::ButtonServices;
using platform::GameServices;

namespace {

class ButtonServicesTest : public testsupport::ServicesTest {
protected:
    void OpenOptions() {
        engine::SceneManager::Register("Menu", [this](engine::Scene& s) {
            engine::SceneObject& panel = s.CreateObject("Services");
            achievements = &s.CreateObject("Achievements", &panel);
            leaderboards = &s.CreateObject("Leaderboards", &panel);
            buttons = &panel.AddComponent<ButtonServices>();
            buttons->achievementsButtton = achievements;
            buttons->leaderboardsButton = leaderboards;
        });
        engine::SceneManager::LoadSceneNow("Menu");
        engine::EngineLoop::Frame(0.016f);
    }
    // Shown and Hidden are not opposites: with just one button active both return false, so a
    // half-updated pair fails either expectation.
    bool Shown() const { return achievements->ActiveSelf() && leaderboards->ActiveSelf(); }
    bool Hidden() const { return !achievements->ActiveSelf() && !leaderboards->ActiveSelf(); }

    engine::SceneObject* achievements = nullptr;
    engine::SceneObject* leaderboards = nullptr;
    ButtonServices* buttons = nullptr;
};

TEST_F(ButtonServicesTest, ButtonsHiddenWhileSignedOutAndShownOnSignIn) {
    OpenOptions();
    EXPECT_TRUE(Hidden());
    buttons->ButtonLogInOut();
    EXPECT_TRUE(Shown());
    buttons->ButtonShowAchievements();
    EXPECT_EQ(GameServices::OpenScreen(), platform::ServicesScreen::Achievements);
    buttons->ButtonShowLeaderboards();
    EXPECT_EQ(GameServices::OpenScreen(), platform::ServicesScreen::Leaderboards);
    buttons->ButtonLogInOut();
    EXPECT_FALSE(game::GameServicesManager::IsInitialized());
    EXPECT_TRUE(Hidden());
}

TEST_F(ButtonServicesTest, SignedInBeforeTheMenuShowsButtonsAtStart) {
    // Sign-in comes before the scene exists, so the buttons cannot rely on a later sign-in event
    // and must pick up the current state.
    GameServices::ManagedInitialization();
    OpenOptions();
    EXPECT_TRUE(Shown());
}

TEST_F(ButtonServicesTest, FailedSignInKeepsThemHidden) {
    OpenOptions();
    GameServices::SetSignInAvailable(false);
    buttons->ButtonLogInOut();
    EXPECT_TRUE(Hidden());
}

}  // namespace

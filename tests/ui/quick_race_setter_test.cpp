// The quick-race button and the pole-position offer it opens.

#include "game/ui/quick_race_setter.h"

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/race/pole_position_reward.h"
#include "ui/game_fixture.h"

namespace {

using game::PolePositionReward;

class QuickRaceSetterTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseQuickRaceStages();
        // The tracks are empty scenes, since the tests look at no more than which one was loaded.
        for (int i = 0; i < 4; ++i)
            engine::SceneManager::Register("Track" + std::to_string(i), [](engine::Scene&) {});
        // The builder runs at every load of MainMenu and sets these pointers again, so they refer
        // to the menu built last.
        Open("MainMenu", [this](engine::Scene& scene) {
            engine::SceneObject& quick = scene.CreateObject("QuickRace");
            button = &quick.AddComponent<engine::Button>();
            pole = &scene.CreateObject("PolePosition");
            offer = &pole->AddComponent<PolePositionReward>();
            loading = &scene.CreateObject("Loading");
            auto& setter = quick.AddComponent<game::QuickRaceSetter>();
            setter.poleRewardPanel = pole;
            setter.loading = loading;
            pole->SetActive(false);
            loading->SetActive(false);
        });
        Frames(1);
    }

    engine::Button* button = nullptr;
    engine::SceneObject* pole = nullptr;
    PolePositionReward* offer = nullptr;
    engine::SceneObject* loading = nullptr;
};

TEST_F(QuickRaceSetterTest, ClosingTheOfferLaunchesTheNextQuickRaceHalfASecondLater) {
    // The flag is static and outlives scenes, so an old reward would carry into this race if
    // opening the offer did not clear it.
    PolePositionReward::poleReward = true;  // left over from an earlier race
    ASSERT_TRUE(button->Click());
    EXPECT_TRUE(pole->ActiveSelf());
    EXPECT_FALSE(PolePositionReward::poleReward);  // opening the offer clears it

    offer->Close();
    EXPECT_FALSE(pole->ActiveSelf());
    EXPECT_TRUE(loading->ActiveSelf());
    // The two runs bracket the half-second delay: at 0.4 s the menu is still active, at 0.6 s the
    // track has been loaded.
    RunFor(0.4);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    RunFor(0.2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Track0");
    EXPECT_TRUE(game::StageManager::isQuickRace);
    EXPECT_EQ(engine::Prefs::GetInt("Opponents"), 7);
    EXPECT_EQ(engine::Prefs::GetInt("Laps"), 3);
    // The counter already points to the next stage: Track0 was launched from 0, so 1 is stored.
    EXPECT_EQ(engine::Prefs::GetInt("cQuickRaceStage"), 1);
    EXPECT_FALSE(PolePositionReward::poleReward);
    EXPECT_EQ(game::GuiManager::GetGasAmount(), 10);  // a quick race costs no gas
}

TEST_F(QuickRaceSetterTest, WithoutAnAdManagerTheVideoButtonGrantsNothing) {
    button->Click();
    offer->ShowVideoReward();
    // The offer does not start waiting without an ad manager, which is why the reward cast next
    // passes it by.
    EXPECT_FALSE(offer->active);
    game::Adman::CastGetReward();  // a video some other offer asked for
    EXPECT_FALSE(PolePositionReward::poleReward);
    // No reward also means no launch: the offer stays open for the player to close.
    EXPECT_TRUE(pole->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf());
}

TEST_F(QuickRaceSetterTest, AWatchedVideoGivesPolePositionAndLaunchesTheRace) {
    // An ad manager with nothing loaded: the request waits for a video, which the test then completes.
    engine::SceneManager::Active().CreateObject("Adman").AddComponent<game::Adman>();
    Frames(1);
    button->Click();
    // Rewards are broadcast to whoever listens, so the offer takes one only while its active flag
    // is set by its own request.
    game::Adman::CastGetReward();  // not waiting yet: ignored
    EXPECT_FALSE(PolePositionReward::poleReward);
    offer->ShowVideoReward();
    EXPECT_TRUE(offer->active);
    game::Adman::CastGetReward();
    EXPECT_TRUE(PolePositionReward::poleReward);
    // Taking the reward ends the wait, and the offer then closes and launches the race without a
    // call to Close.
    EXPECT_FALSE(offer->active);
    EXPECT_FALSE(pole->ActiveSelf());
    RunFor(0.6);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Track0");
    EXPECT_TRUE(PolePositionReward::poleReward);  // kept for the race controller
}

TEST_F(QuickRaceSetterTest, QuickRacesCycleThroughTheFirstFourStages) {
    std::vector<std::string> scenes;
    // Five races are needed to see the wrap: the first four visit Track0 to Track3 and the fifth
    // returns to Track0.
    for (int race = 0; race < 5; ++race) {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu"));
        Frames(1);
        engine::Scene& menu = engine::SceneManager::Active();
        // The click opens the offer and closing it starts the launch, so the order matters. Both
        // components are taken from the menu just loaded.
        menu.FindComponent<engine::Button>()->Click();
        menu.FindComponent<PolePositionReward>()->Close();
        RunFor(0.6);
        scenes.push_back(engine::SceneManager::ActiveSceneName());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Track0", "Track1", "Track2", "Track3", "Track0"}));
}

}  // namespace

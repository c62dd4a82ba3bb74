// The rate-me panel as the menu builds it: the star row, Rate and Later, and when it is offered.

#include "game/services/rate_me_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rate_me_screen.h"
#include "content/screen_builder.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "game/services/on_enable_show_rate.h"
#include "game/services/races_finished.h"
#include "services/services_fixture.h"
#include "support/recording_url_opener.h"

using game::OnEnableShowRate;
using game::RateMeManager;

namespace {

constexpr float FRAME = 0.05f;

class RateMeTest : public testsupport::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        OnEnableShowRate::Reset();
        RateMeManager::Reset();
        // A player past the first races, who may be asked.
        engine::Prefs::SetInt(game::RacesFinished::KEY, game::RacesFinished::NEW_PLAYER_RACES + 1);
    }
    void TearDown() override {
        OnEnableShowRate::Reset();
        RateMeManager::Reset();
        ServicesTest::TearDown();
    }

    void OpenMenu(int waitTimes = 1) {
        engine::SceneManager::Register("Menu", [this, waitTimes](engine::Scene& scene) {
            canvas = &content::Screen::Canvas(scene, "MenuCanvas", 0);
            panel = &content::BuildRateMeScreen(scene, *canvas);
            canvas->AddComponent<OnEnableShowRate>().waitTimes = waitTimes;
        });
        engine::SceneManager::LoadSceneNow("Menu");
        // Long enough for the first menu's offer to come (or not).
        Run(OnEnableShowRate::OFFER_DELAY_SECONDS + 0.1f);
        manager = RateMeManager::instance;
        ASSERT_NE(manager, nullptr);
    }
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) engine::EngineLoop::Frame(FRAME);
    }
    // The menu closed and opened again (back from a race), and the offer's half second gone by.
    bool OfferedOnReturn() {
        canvas->SetActive(false);
        canvas->SetActive(true);
        Run(OnEnableShowRate::OFFER_DELAY_SECONDS + 0.1f);
        const bool shown = panel->ActiveSelf();
        panel->SetActive(false);
        return shown;
    }
    // A finger on star `number` (1-5): down, then up over it.
    void Tap(int number) const {
        engine::Toggle& star = *manager->starsToggles.at(static_cast<std::size_t>(number - 1));
        const engine::Vector2 at = star.Object().GetComponent<engine::UiRect>()->ScreenRect().Center();
        star.PointerDown(at);
        star.PointerUp(at, true);
    }
    std::string Ticks() const {
        std::string ticks;
        for (const engine::Toggle* star : manager->starsToggles) ticks += star->IsOn() ? '*' : '.';
        return ticks;
    }
    void RateWith(int stars) {
        panel->SetActive(true);
        Tap(stars);
        ASSERT_EQ(manager->currentRate, stars);
        manager->rateButton->Click();
    }

    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* panel = nullptr;
    RateMeManager* manager = nullptr;
};

TEST_F(RateMeTest, PressingAStarTicksThoseBeforeClearsThoseAfterAndLetsItselfFlip) {
    struct Case {
        std::vector<int> taps;
        const char* ticks;
        int rate;
    };
    const Case cases[] = {
        {{}, "*....", 1},   // the first star is given, the rating starts at one
        {{3}, "***..", 3},  // the pressed star ticks itself
        {{5}, "*****", 5},
        {{5, 2}, "*....", 1},  // the second star was ticked: the press clears it and all after it
        {{2, 4}, "****.", 4},
        {{4, 4}, "***..", 3},  // pressing the last ticked star takes it away
        {{3, 1}, "***..", 3},  // the first star is not the player's to change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.taps));
        engine::EngineLoop::Reset();
        OpenMenu();
        panel->SetActive(true);
        for (int star : c.taps) Tap(star);
        EXPECT_EQ(Ticks(), c.ticks);
        EXPECT_EQ(manager->currentRate, c.rate);
    }
}

TEST_F(RateMeTest, ALowRatingClosesOpensNothingAndIsNeverOfferedAgain) {
    testsupport::RecordingUrlOpener opener;
    OpenMenu();
    RateWith(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(engine::Prefs::GetInt(RateMeManager::RATE_VALUE_KEY), 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(OfferedOnReturn()) << "return " << i;
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (nlohmann::json{"RateMe", {{"action", "Rate 2"}}}));
}

TEST_F(RateMeTest, AGoodRatingOpensTheStorePageOfThisApp) {
    testsupport::RecordingUrlOpener opener;
    OpenMenu();
    RateWith(4);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(opener.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.arcaderacer.game"});
    EXPECT_EQ(engine::Prefs::GetInt(RateMeManager::RATE_VALUE_KEY), 1);
    EXPECT_FALSE(OfferedOnReturn());
}

TEST_F(RateMeTest, LaterClosesForNowOnly) {
    testsupport::RecordingUrlOpener opener;
    OpenMenu();
    panel->SetActive(true);
    manager->laterButton->Click();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt(RateMeManager::RATE_VALUE_KEY), 0);
    EXPECT_TRUE(OfferedOnReturn());
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (nlohmann::json{"RateMe", {{"action", "Later"}}}));
}

// The first menu of a run is the OpenMenu enabling itself.
TEST_F(RateMeTest, OfferedOnceEveryWaitTimesEnablingsAfterTheFirst) {
    const struct {
        int waitTimes;
        std::vector<bool> offered;  // on each return to the menu
    } cases[] = {
        {1, {true, true, true}},
        {2, {false, true, false, true}},
        {3, {false, false, true, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waitTimes);
        engine::EngineLoop::Reset();
        OnEnableShowRate::Reset();
        OpenMenu(c.waitTimes);
        EXPECT_FALSE(panel->ActiveSelf()) << "offered on the first menu of the run";
        for (std::size_t i = 0; i < c.offered.size(); ++i)
            EXPECT_EQ(OfferedOnReturn(), c.offered[i]) << "return " << i + 1;
    }
}

// The returns after a new player's first races neither offer nor count: the offer comes waitTimes
// returns after them.
TEST_F(RateMeTest, ANewPlayersFirstRacesAreNotCountedTowardsTheOffer) {
    engine::Prefs::SetInt(game::RacesFinished::KEY, 0);
    OpenMenu(2);
    std::vector<bool> offered;
    for (int race = 1; race <= game::RacesFinished::NEW_PLAYER_RACES + 3; ++race) {
        game::RacesFinished::Add(1);
        offered.push_back(OfferedOnReturn());
    }
    EXPECT_EQ(offered, (std::vector<bool>{false, false, false, false, false, true}));
}

TEST_F(RateMeTest, AMenuLeftWithinHalfASecondNeitherOffersNorCounts) {
    OpenMenu();
    canvas->SetActive(false);
    canvas->SetActive(true);
    Run(OnEnableShowRate::OFFER_DELAY_SECONDS / 2);
    canvas->SetActive(false);  // gone before the offer
    canvas->SetActive(true);
    Run(OnEnableShowRate::OFFER_DELAY_SECONDS + 0.1f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(OnEnableShowRate::count, 1);
}

}  // namespace

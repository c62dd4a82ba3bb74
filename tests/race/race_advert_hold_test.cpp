// No advert while the player races: from the countdown to the end of the player's race.

#include "game/race/race_advert_hold.h"

#include "ads/ads_fixture.h"
#include "game/race/race_events.h"

namespace {

using game::Adman;
using game::RaceEvents;

// Boots into the menu first, then loads a "Race" scene holding nothing but the hold component, so
// the events raised by hand are its only input. The trailing frame lets the loaded scene come up
// before a test looks.
class RaceAdvertHoldTest : public testsupport::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::SceneManager::Register("Race", [](engine::Scene& scene) {
            scene.CreateObject("AdvertHold").AddComponent<game::RaceAdvertHold>();
        });
        BootIntoMenu();
        engine::SceneManager::LoadScene("Race");
        Frame();
    }
    void TearDown() override {
        RaceEvents::Reset();
        AdsTest::TearDown();
    }
};

TEST_F(RaceAdvertHoldTest, HeldFromTheCountdownToTheEndOfThePlayersRace) {
    EXPECT_FALSE(Adman::AdvertsHeld()) << "the grid, before the countdown, may still show the boost video";
    const struct {
        const char* end;
        void (*raise)();
    } ends[] = {
        {"finished", [] { RaceEvents::CallPlayerFinished({}); }},
        {"knocked out", [] { RaceEvents::CallRaceStateChanged(game::RaceState::KnockedOut); }},
    };
    // The second pass also shows that a released hold can be taken again by a new countdown.
    for (const auto& end : ends) {
        RaceEvents::CallCountdownStep(3);
        EXPECT_TRUE(Adman::AdvertsHeld()) << end.end;
        // Racing and Paused arrive through the same event as KnockedOut, so the hold has to look
        // at the state and not release on every change.
        RaceEvents::CallRaceStateChanged(game::RaceState::Racing);
        RaceEvents::CallRaceStateChanged(game::RaceState::Paused);
        EXPECT_TRUE(Adman::AdvertsHeld()) << end.end;
        end.raise();
        EXPECT_FALSE(Adman::AdvertsHeld()) << end.end;
    }
}

TEST_F(RaceAdvertHoldTest, LeavingTheRaceSceneReleasesTheHold) {
    RaceEvents::CallCountdownStep(3);
    ASSERT_TRUE(Adman::AdvertsHeld());
    engine::SceneManager::LoadScene("Menu");
    Frame();
    EXPECT_FALSE(Adman::AdvertsHeld());
    // A handler left behind by the unloaded race scene would take the hold here.
    RaceEvents::CallCountdownStep(3);
    EXPECT_FALSE(Adman::AdvertsHeld()) << "the menu holds nothing";
}

}  // namespace

/*
 * Drives a RaceManager through race situations and checks what shows from outside: the race state,
 * the texts and panels of RaceUI, time scale, volume, sounds, events, stored preferences and
 * object positions. A test first loads a MiniRace, whose optional callback sets the manager's
 * fields before the race sets itself up, and then moves time on with MiniRace::Frames where
 * routines have to advance. The UI, rank and sound managers are reached through static instances,
 * so the tests that build several races in a loop reset the statics before each one.
 */
#include "game/race/race_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/layers.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/race/game_events_manager.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "game/drivers/opponent_control.h"
#include "game/ui/race_ui.h"
#include "game/audio/sound_manager.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::RaceManager;
using game::RaceState;
using game::RaceType;
using game::RaceUI;
using racetest::MiniRace;

// Adds a race and two event counters to RaceWorld. GoogleTest builds a new fixture object for each
// test, so the counters start at zero every time. The base SetUp runs before the handlers are
// added.
class RaceManagerTest : public racetest::RaceWorld {
protected:
    // Load has to run before mini.race or mini.nodes is used.
    MiniRace mini;
    int playerCarActive = 0;
    int pauses = 0;

    void SetUp() override {
        RaceWorld::SetUp();
        game::GameEventsManager::OnPlayerCarActive.Add(this, [this] { ++playerCarActive; });
        RaceManager::OnPause.Add(this, [this] { ++pauses; });
    }
};

// Runs the countdown routine by hand and samples the text once per frame, keeping each change with
// its time since the start. A text that stays up for many frames gives one entry.
TEST_F(RaceManagerTest, CountdownShowsThreeTwoOneThenASilentSecondThenGo) {
    mini.Load(RaceType::Circuit, 3);
    RaceManager& race = *mini.race;
    // Still being on the grid shows that loading began no countdown of its own, so the routine
    // started below is the one measured.
    ASSERT_EQ(race._raceState, RaceState::StartingGrid);  // nothing spawned: no player car template
    const double begin = engine::Time::GameTime();
    race.StartRoutine(race.Countdown(race.countdownDelay));
    struct Shown {
        std::string text;
        double at;
    };
    std::vector<Shown> shown;
    // Seeded with the text already on screen, so that it is not recorded as a change.
    std::string last = RaceUI::instance->countdownText;
    double startedAt = -1.0;
    // A frame is about 0.02 s (the EndRace test below places 3 s between 140 and 160 frames), so
    // 600 frames cover roughly 12 s, well past the last expected change at 8 s.
    for (int frame = 0; frame < 600; ++frame) {
        MiniRace::Frames(1);
        const std::string& now = RaceUI::instance->countdownText;
        if (now != last) shown.push_back({now, engine::Time::GameTime() - begin});
        last = now;
        // Keeps the first frame on which the flag is seen; the negative start value means "not
        // yet".
        if (race.raceStarted && startedAt < 0.0) startedAt = engine::Time::GameTime() - begin;
    }
    // Fatal on a mismatch, because the loop below indexes five entries.
    ASSERT_EQ(shown.size(), 5u);
    const char* texts[] = {"3", "2", "1", "GO!", ""};
    // The digits replace one another a second apart with no blank between them. "GO!" follows "1"
    // at 7 s and is cleared at 8 s. The times depend on the manager's own countdownDelay, which is
    // passed to the routine above.
    const double times[] = {4.0, 5.0, 6.0, 7.0, 8.0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].text, texts[i]);
        // The tolerance of 0.05 s allows for a change being seen up to a couple of frames late.
        EXPECT_NEAR(shown[i].at, times[i], 0.05) << shown[i].text;
    }
    // The race starts together with "GO!", not when that text is cleared a second later.
    EXPECT_NEAR(startedAt, 7.0, 0.05);
    EXPECT_EQ(race._raceState, RaceState::Racing);
    EXPECT_EQ(RaceUI::instance->panel, RaceUI::Panel::Race);
    EXPECT_EQ(playerCarActive, 2);  // as the countdown begins and again at "GO!"
    EXPECT_TRUE(game::RaceLink::raceStarted);
    const game::SoundManager& sound = *game::SoundManager::instance;
    // One countdown sound for each of "3", "2" and "1"; "GO!" has its own sound.
    EXPECT_EQ(sound.CountOf(sound.countdownSound), 3);
    EXPECT_EQ(sound.CountOf(sound.startRaceSound), 1);
    EXPECT_TRUE(sound.musicPlaying);
}

// PauseRace is a toggle: the same call pauses from Racing and resumes from Paused. In any state or
// phase where pausing is refused, the race state must stay as it was.
TEST_F(RaceManagerTest, PauseTogglesTimeAndVolumeAndIsRefusedOnTheGridAndAfterTheFinish) {
    // A volume other than 1 lets the check after resuming tell a restored setting from a plain
    // reset to full volume.
    engine::Prefs::SetFloat("MasterVolume", 0.6f);
    mini.Load(RaceType::Circuit, 3);
    RaceManager& race = *mini.race;
    race.PauseRace();  // on the starting grid: ignored
    EXPECT_EQ(race._raceState, RaceState::StartingGrid);
    EXPECT_EQ(pauses, 0);

    race.SwitchRaceState(RaceState::Racing);  // the countdown has begun; pausing is allowed from now on
    race.PauseRace();
    EXPECT_EQ(race._raceState, RaceState::Paused);
    EXPECT_EQ(RaceUI::instance->panel, RaceUI::Panel::Pause);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(game::SoundManager::listenerVolume, 0.0f);
    EXPECT_EQ(pauses, 1);

    race.PauseRace();
    EXPECT_EQ(race._raceState, RaceState::Racing);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(game::SoundManager::listenerVolume, 0.6f);
    EXPECT_EQ(pauses, 1);  // resuming raises nothing

    // The flag alone must block pausing. EndRace sets it at once while the state turns to Complete
    // about three seconds later, so the state could not cover that gap.
    race.raceCompleted = true;
    race.PauseRace();
    EXPECT_EQ(race._raceState, RaceState::Racing);
}

// Knocking out the player must mark the racer, change the race state, fill the fail panel and the
// info line, lower the racer count and hand the car to the computer. The texts depend on the race
// type.
TEST_F(RaceManagerTest, KnockedOutPlayerSeesTheFailPanelOfTheRaceType) {
    struct Case {
        RaceType type;
        const char* title;
        const char* text;
        const char* info;
    };
    const Case cases[] = {
        {RaceType::Elimination, "ELIMINATED", "You were eliminated from the race.", "You eliminated."},
        {RaceType::LapKnockout, "KNOCKED OUT", "You were knocked out of the race.", "You knocked out."},
        {RaceType::Checkpoints, "TIMED OUT", "You ran out of time.", "You timed out."},
    };
    for (const Case& c : cases) {
        // Statics outlive a MiniRace, so each case clears them and loads the translations again
        // before building its race. Otherwise panel texts of the previous case could still be
        // there.
        ResetStatics();
        LoadTranslations(game::SentencesReader::DEFAULT_LANGUAGE);
        MiniRace fresh;
        fresh.Load(c.type, 3);
        game::Statistics& player = fresh.AddRacer("You", true);
        game::Statistics& other = fresh.AddRacer("Rival", false);
        MiniRace::Frames(1);
        game::RankManager::instance->RefreshRacerCount();
        // The later check for one remaining racer means something only if both were counted first:
        // 2 - 1 = 1.
        ASSERT_EQ(game::RankManager::instance->currentRacers, 2);
        fresh.race->KnockoutRacer(player);
        EXPECT_TRUE(player.knockedOut);
        EXPECT_EQ(fresh.race->_raceState, RaceState::KnockedOut);
        EXPECT_EQ(RaceUI::instance->failTitle, c.title);
        EXPECT_EQ(RaceUI::instance->failText, c.text);
        EXPECT_EQ(RaceUI::instance->raceInfoText, c.info);
        EXPECT_EQ(game::RankManager::instance->currentRacers, 1);
        EXPECT_NE(player.GetComponent<game::OpponentControl>(), nullptr);  // the computer drives on
        EXPECT_FALSE(other.knockedOut);
    }
}

// The failure panel speaks the player's language; a rival's knock-out leaves it alone.
TEST_F(RaceManagerTest, FailPanelTakesItsTitleFromTheTranslationTable) {
    // Index of the Spanish table, passed to LoadTranslations in place of the default language.
    constexpr int SPANISH = 2;
    struct Case {
        RaceType type;
        const char* title;
    };
    for (const Case& c :
         {Case{RaceType::Elimination, "ELIMINADO"}, Case{RaceType::LapKnockout, "FUERA DE CARRERA"},
          Case{RaceType::Checkpoints, "TIEMPO AGOTADO"}}) {
        ResetStatics();
        LoadTranslations(SPANISH);
        MiniRace fresh;
        fresh.Load(c.type, 3);
        game::Statistics& player = fresh.AddRacer("You", true);
        game::Statistics& rival = fresh.AddRacer("Rival", false);
        MiniRace::Frames(1);
        game::RankManager::instance->RefreshRacerCount();
        // The rival goes first, while the title is still empty. In the other order the player's
        // title would already be there and would hide a wrong update.
        fresh.race->KnockoutRacer(rival);
        EXPECT_EQ(RaceUI::instance->failTitle, "");
        fresh.race->KnockoutRacer(player);
        EXPECT_EQ(RaceUI::instance->failTitle, c.title);
    }
    // Checks the panel as the last case left it, so Checkpoints has to stay at the end of the
    // list.
    EXPECT_EQ(RaceUI::instance->failText, "Se te ha acabado el tiempo.");
}

// Rewards are listed by finishing place, the first row being first place. Finishing second
// therefore takes the second row: 500 currency and the vehicle. The events, payment and reward
// texts come at once, the Complete state and its panel later.
TEST_F(RaceManagerTest, EndRaceHandsThePositionToTheQuickRaceResultAndCompletesAfterThreeSeconds) {
    mini.Load(RaceType::Circuit, 3, [](RaceManager& race) {
        race.raceRewards = {{1000, "", ""}, {500, "CarUnlock_GT", ""}};
    });
    game::StageManager::isQuickRace = true;
    int endedPosition = 0, endedStars = -1, raceEndedStars = -1;
    // These handlers write to locals of this test by reference, so they are valid only while its
    // body runs.
    game::GuiManager::OnEndGame.Add(
        this, [&](int position, int stars) { endedPosition = position, endedStars = stars; });
    game::GameEventsManager::OnRaceEnded.Add(this, [&](int stars) { raceEndedStars = stars; });
    mini.race->EndRace(2);
    EXPECT_TRUE(mini.race->raceCompleted);
    EXPECT_EQ(endedPosition, 2);
    EXPECT_EQ(endedStars, 2);
    EXPECT_EQ(raceEndedStars, 2);
    EXPECT_EQ(engine::Prefs::GetInt("Currency"), 500);
    // An unlocked vehicle is stored as 1 under the name given in the reward row.
    EXPECT_EQ(engine::Prefs::GetInt("CarUnlock_GT"), 1);
    EXPECT_EQ(RaceUI::instance->rewardCurrencyText, "500");
    EXPECT_EQ(RaceUI::instance->rewardVehicleText, "CarUnlock_GT");
    EXPECT_FALSE(RaceUI::instance->racePanelChildrenVisible);
    // At about 0.02 s a frame this is 2.8 s, just short of the delay; the 20 frames below bring it
    // to 3.2 s, just past it.
    MiniRace::Frames(140);
    EXPECT_NE(mini.race->_raceState, RaceState::Complete);
    MiniRace::Frames(20);
    EXPECT_EQ(mini.race->_raceState, RaceState::Complete);
    EXPECT_EQ(RaceUI::instance->panel, RaceUI::Panel::RaceComplete);
}

TEST_F(RaceManagerTest, RewardCurrencyTextGroupsThousands) {
    mini.Load(RaceType::Circuit, 3, [](RaceManager& race) { race.raceRewards = {{1234567, "", ""}}; });
    // The call pays the reward as well as returning its text, which is why the stored currency is
    // checked afterwards.
    EXPECT_EQ(mini.race->CalculateRaceRewards(1).currencyText, "1,234,567");
    // No row for second place: nothing paid, nothing to show.
    EXPECT_EQ(mini.race->CalculateRaceRewards(2).currencyText, "");
    // Still the amount for first place, so the call for second place has added nothing.
    EXPECT_EQ(engine::Prefs::GetInt("Currency"), 1234567);
}

// The whole car blinks (body, wheels and lights), not the body alone, and comes back on the racing line
// above the node, facing along the route whichever way the node pointed.
TEST_F(RaceManagerTest, RespawnBlinksTheWholeCarAndPutsItOnTheLineFacingTheRoute) {
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& racer = mini.AddRacer("You", true);
    engine::SceneObject* parts[2] = {};
    {
        // The batch closes with this block, before the first frame runs.
        engine::Scene::Batch batch(engine::SceneManager::Active());
        parts[0] = &engine::SceneManager::Active().CreateObject("Body", &racer.Object());
        parts[1] = &engine::SceneManager::Active().CreateObject("Wheel", &racer.Object());
        for (engine::SceneObject* part : parts) part->AddComponent<engine::MeshRenderer>();
    }
    MiniRace::Frames(1);
    engine::SceneObject& node = *mini.nodes[3];
    // Turned like this the node's forward lies along x while the route runs along +z. A car that
    // copied the node's rotation would give a dot product near 0 below instead of more than 0.99.
    node.GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // across the road
    mini.race->RespawnRacer(racer.Object(), node, 3.0f);  // before the start: nothing happens
    MiniRace::Frames(2);
    EXPECT_GT(engine::Vector3::Distance(racer.GetTransform().Position(), node.GetTransform().Position()),
              2.0f);

    // Set by hand in place of a countdown; respawning is ignored until the race has started.
    mini.race->raceStarted = true;
    mini.race->RespawnRacer(racer.Object(), node, 3.0f);
    int toggles = 0;
    bool wasVisible = true;
    // About 4 s, so the 3 s of blinking end inside the loop and the final visibility can be
    // checked.
    for (int frame = 0; frame < 200; ++frame) {
        MiniRace::Frames(1);
        const bool body = parts[0]->GetComponent<engine::MeshRenderer>()->visible;
        const bool wheel = parts[1]->GetComponent<engine::MeshRenderer>()->visible;
        ASSERT_EQ(body, wheel) << "frame " << frame << ": the car blinks as one";
        // Counts changes in either direction. Blinking every 0.2 s for 3 s gives about 15, and the
        // limit of 14 leaves room for one lost to frame timing.
        if (body != wasVisible) ++toggles;
        wasVisible = body;
    }
    // The car is put one unit above the node.
    const engine::Vector3 expected = node.GetTransform().Position() + engine::Vector3{0, 1, 0};
    EXPECT_NEAR(engine::Vector3::Distance(racer.GetTransform().Position(), expected), 0.0f, 0.05f);
    // Node 3 is halfway along the side running +z.
    EXPECT_GT(engine::Vector3::Dot(racer.GetTransform().Forward(), {0, 0, 1}), 0.99f);
    EXPECT_GE(toggles, 14);  // about every 0.2 s for 3 s
    // Blinking must end with the car shown, whatever the number of toggles.
    EXPECT_TRUE(wasVisible);
}

// A car already standing on the spot: the newcomer goes on along the line until it is clear of it.
TEST_F(RaceManagerTest, RespawnLandsClearOfACarStandingOnTheSpot) {
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& racer = mini.AddRacer("You", true);
    game::Statistics& parked = mini.AddRacer("Parked", false, 3);
    MiniRace::Frames(1);
    mini.race->raceStarted = true;
    mini.race->RespawnRacer(racer.Object(), *mini.nodes[3], 3.0f);
    MiniRace::Frames(1);
    engine::Vector3 apart = racer.GetTransform().Position() - parked.GetTransform().Position();
    // Height is dropped so that the lift above the node cannot pass for clearance.
    apart.y = 0.0f;
    // The clearance is 8, less a little for rounding.
    EXPECT_GE(apart.Magnitude(), 7.99f);
    // Further along the line, not beside it: the side through node 3 runs +z along x = 50.
    EXPECT_NEAR(racer.GetTransform().Position().x, 50.0f, 1.0f);
    // With 8 between the cars and at most about 1 sideways, z differs by some 7.9. The sign
    // matters here: the car must land ahead of the parked one, not behind it.
    EXPECT_GT(apart.z, 7.0f);
}

// The children are picked by name: none of them has a collider component, yet "Collider" and
// "ColliderFront" move while "Body" and the car itself keep their layer.
TEST_F(RaceManagerTest, ChangeLayerMovesOnlyTheColliderChildren) {
    mini.Load(RaceType::Circuit, 3);
    engine::Scene& scene = engine::SceneManager::Active();
    engine::SceneObject& car = scene.CreateObject("Car");
    engine::SceneObject& collider = scene.CreateObject("Collider", &car);
    engine::SceneObject& front = scene.CreateObject("ColliderFront", &car);
    engine::SceneObject& body = scene.CreateObject("Body", &car);
    mini.race->ChangeLayer(car, "IgnoreCollision");
    const int ignore = engine::Layers::NameToLayer("IgnoreCollision");
    EXPECT_EQ(collider.Layer(), ignore);
    EXPECT_EQ(front.Layer(), ignore);
    EXPECT_EQ(body.Layer(), engine::Layers::Default);
    EXPECT_EQ(car.Layer(), engine::Layers::Default);
    // A car whose colliders sit on its own object moves as a whole.
    engine::SceneObject& solid = scene.CreateObject("SolidCar");
    // Starts on a layer other than the default, as a car would, so the change does not depend on
    // the default layer.
    solid.SetLayer(engine::Layers::NameToLayer("Vehicle"));
    solid.AddComponent<engine::BoxCollider>();
    mini.race->ChangeLayer(solid, "IgnoreCollision");
    EXPECT_EQ(solid.Layer(), ignore);
}

TEST_F(RaceManagerTest, NoPlayerCarTemplateSpawnsNothingAndSaysSo) {
    // Created before loading, because the message is logged while the race sets itself up.
    engine::LogCapture log;
    mini.Load(RaceType::Circuit, 3);
    EXPECT_TRUE(log.Contains("Please add a player vehicle!"));
    EXPECT_EQ(mini.race->playerClone, nullptr);
    EXPECT_EQ(mini.race->_raceState, RaceState::StartingGrid);
    MiniRace::Frames(300);
    EXPECT_FALSE(mini.race->raceStarted);
}

}  // namespace

namespace {

TEST_F(RaceManagerTest, RaceScreenShowsThePlayersPositionLapAndTimes) {
    engine::Prefs::SetInt("Laps", 3);
    mini.Load(RaceType::Circuit, 3);
    game::Statistics& player = mini.AddRacer("You", true);
    game::Statistics& rival = mini.AddRacer("Rival", false);
    // No template means no spawned player, so the test names the player's object itself.
    mini.race->playerClone = &player.Object();
    MiniRace::Frames(1);
    RaceUI::instance->RefreshInRaceStandings();
    // Ranks are written by hand; the position text is the rank over the number of racers.
    player.rank = 2;
    rival.rank = 1;
    player.lapTimeCounter = 83.456f;  // the race has not started: the timer stands still
    MiniRace::Frames(1);
    // A reference to the live screen, so the checks after later frames read the new texts.
    const RaceUI& ui = *RaceUI::instance;
    EXPECT_EQ(ui.positionText, "2/2");
    EXPECT_EQ(ui.lapText, "1/3");
    // 83.456 s is 1 min 23 s and 45 hundredths: the rest is cut off, as rounding would give 46.
    EXPECT_EQ(ui.currentLapTimeText, "01:23:45");
    EXPECT_EQ(ui.speedKmh, 0);  // a racer without a car stands still
    ASSERT_EQ(ui.standings.size(), 2u);
    player.lap = 5;  // past the last lap the screen still reads the last one
    MiniRace::Frames(1);
    EXPECT_EQ(ui.lapText, "3/3");
    int players = 0;
    for (const auto& row : ui.standings) players += row.player ? 1 : 0;
    EXPECT_EQ(players, 1);
}

}  // namespace

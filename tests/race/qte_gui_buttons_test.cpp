// The brake zones' prompt: how much engine force a window leaves, who opens one, and how long the
// outcome lasts.

#include "game/race/qte_gui_buttons.h"

#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "engine/input.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/race/game_events_manager.h"
#include "game/race/qte_areas.h"
#include "game/vehicle/arcade_car.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::QtEGuiButtons;

// Pressed in time, the share is 1 - elapsed / length: 0.5 s into a 2 s window leaves 0.75, and a
// press at the very last instant leaves 0. MISSED_SHARE stands for no press at all and also for a
// length of zero, which could not be divided by.
TEST(BrakeWindowShare, TheSoonerThePressTheMoreForceIsKept) {
    struct Case {
        bool pressed;
        float elapsed, length, share;
    };
    const Case cases[] = {
        {true, 0.0f, 1.0f, 1.0f},
        {true, 0.02f, 1.0f, 0.98f},
        {true, 0.5f, 2.0f, 0.75f},
        {true, 1.0f, 1.0f, 0.0f},
        {false, 0.3f, 1.0f, QtEGuiButtons::MISSED_SHARE},
        {true, 0.0f, 0.0f, QtEGuiButtons::MISSED_SHARE},  // a window of no time cannot be met
    };
    for (const Case& c : cases)
        EXPECT_NEAR(QtEGuiButtons::Share(c.pressed, c.elapsed, c.length), c.share, 1e-5f)
            << c.pressed << " after " << c.elapsed << " of " << c.length;
}

// A scene with just the player's car, the prompt and its brake button, without a race controller.
// Tests open windows through the static event hub, run frames and read the outcome from the car's
// engineForceFactor.
class BrakePromptTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        engine::SceneManager::Register("Race", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Race"));
        engine::Scene& scene = engine::SceneManager::Active();
        engine::SceneObject& player = scene.CreateObject("Player");
        player.tag = "Player";
        car = &player.AddComponent<game::ArcadeCar>();
        engine::SceneObject& screen = scene.CreateObject("Screen");
        brake = &scene.CreateObject("BrakeButton", &screen).AddComponent<engine::Button>();
        prompt = &screen.AddComponent<QtEGuiButtons>();
        prompt->brakeBtn = brake;
        // What capturing the player's car at the countdown gives.
        prompt->OnDisable();
        // The prompt was added before brakeBtn was set, so it is disabled and enabled again by
        // hand with the button in place.
        prompt->OnEnable();
        prompt->mCar = car;
        // The full force to return to, read before a window can lower it.
        prompt->originalBrakeForce = car->engineForceFactor;
        car->speed = 20.0f;  // on the move: a standing car is never held by the prompt
    }
    // Each frame is 0.02 s, so 50 frames fill a one-second window and the 60 used below run 0.2 s
    // past its end.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::Frame(0.02f);
    }

    game::ArcadeCar* car = nullptr;
    engine::Button* brake = nullptr;
    QtEGuiButtons* prompt = nullptr;
};

TEST_F(BrakePromptTest, AnEarlyPressKeepsNearlyAllTheForce) {
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    EXPECT_TRUE(prompt->brakeZoneEnabled);
    Frames(1);
    brake->Click();
    Frames(1);
    EXPECT_FALSE(prompt->brakeZoneEnabled);
    EXPECT_GT(car->engineForceFactor, 0.95f);
    EXPECT_LT(car->engineForceFactor, 1.0f);
}

// Held over a frame, or tapped so briefly that the press and the release come between two frames.
TEST_F(BrakePromptTest, TheDownKeyBrakesLikeTheButton) {
    for (bool tapped : {false, true}) {
        game::GameEventsManager::CallBrakeZoneActive(1.0f);
        // Ten frames are 0.2 s and the frame with the key makes 0.22, so the share is near 1 -
        // 0.22 = 0.78; the tolerance covers one frame either way.
        Frames(10);
        engine::Input::SetKey(engine::KeyCode::Down, true);
        // Down and up with no frame between: the key is no longer held when the prompt looks, so
        // the press itself has to be remembered.
        if (tapped) engine::Input::SetKey(engine::KeyCode::Down, false);
        Frames(1);
        engine::Input::SetKey(engine::KeyCode::Down, false);
        EXPECT_FALSE(prompt->brakeZoneEnabled) << "tapped " << tapped;
        EXPECT_NEAR(car->engineForceFactor, 0.78f, 0.03f)
            << "pressed about a fifth of the way in, tapped " << tapped;
        Frames(2);
    }
}

// A miss costs seconds, not the race: the 1 % holds for a while, then the whole force comes back.
TEST_F(BrakePromptTest, AMissLeavesOnePercentForAWhileThenTheForceComesBack) {
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    Frames(60);
    EXPECT_FALSE(prompt->brakeZoneEnabled);
    EXPECT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE);
    brake->Click();  // too late: the window has closed
    // The window closed around frame 50, so about ten hold frames are already spent. After
    // holdFrames - 20 more, some ten are left, a margin for the truncated division and the exact
    // closing frame.
    const int holdFrames = static_cast<int>(QtEGuiButtons::HOLD_SECONDS / 0.02f);
    Frames(holdFrames - 20);
    EXPECT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE) << "still held";
    const int recoveryFrames = static_cast<int>(QtEGuiButtons::RECOVERY_SECONDS / 0.02f);
    // The last ten or so hold frames pass first; the other ten and half the recovery land near its
    // middle, hence the wide bounds.
    Frames(20 + recoveryFrames / 2);
    EXPECT_GT(car->engineForceFactor, 0.3f) << "halfway back";
    EXPECT_LT(car->engineForceFactor, 0.7f) << "halfway back";
    Frames(recoveryFrames);
    EXPECT_FLOAT_EQ(car->engineForceFactor, 1.0f);
}

TEST_F(BrakePromptTest, TheNextZoneGivesTheWholeForceBackAsItOpens) {
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    Frames(60);
    ASSERT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE);
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    // Checked without running a frame, so the force must come back inside the call that opens the
    // window, not in a later update.
    EXPECT_FLOAT_EQ(car->engineForceFactor, 1.0f);
}

// Nothing holds a car standing on an open road: below walking pace the whole force pulls it away.
TEST_F(BrakePromptTest, ACarBelowWalkingPaceGetsItsWholeForce) {
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    Frames(60);
    ASSERT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE);
    // Low speed lifts the hold only while it lasts and does not end the miss: back at 20 within
    // HOLD_SECONDS, the car drops to the small share again.
    car->speed = 0.5f * QtEGuiButtons::WALKING_PACE;
    Frames(1);
    EXPECT_FLOAT_EQ(car->engineForceFactor, 1.0f);
    car->speed = 20.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE) << "up to speed, the miss holds again";
}

TEST_F(BrakePromptTest, AZoneOfNoTimeClosesAtOnce) {
    game::GameEventsManager::CallBrakeZoneActive(0.0f);
    // No frame has run yet, so the window has to close within the opening call; the click after it
    // finds nothing open and the result stays a miss.
    EXPECT_FALSE(prompt->brakeZoneEnabled);
    brake->Click();
    Frames(1);
    EXPECT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE);
}

TEST_F(BrakePromptTest, APressBetweenWindowsCountsForNothing) {
    // Were this click remembered, the window would close early with nearly the whole force;
    // running past its end must give a miss.
    brake->Click();
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(car->engineForceFactor, QtEGuiButtons::MISSED_SHARE);
}

TEST_F(BrakePromptTest, ACarTheComputerDrivesKeepsItsForce) {
    // The flag keeps the share from reaching the engine but does not stop the window, so lastShare
    // still records the miss.
    car->controllable = false;
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(car->engineForceFactor, 1.0f);
    EXPECT_FLOAT_EQ(prompt->lastShare, QtEGuiButtons::MISSED_SHARE) << "the window still ran";
}

TEST_F(BrakePromptTest, OnlyThePlayersCarOpensAWindow) {
    engine::Scene& scene = engine::SceneManager::Active();
    auto& zone = scene.CreateObject("BrakeZone").AddComponent<game::QtEAreas>();
    zone.timeActive = 2.0f;
    engine::SceneObject& rival = scene.CreateObject("Rival");
    auto& rivalBody = rival.AddComponent<engine::BoxCollider>();
    zone.OnTriggerEnter(rivalBody);
    EXPECT_FALSE(prompt->brakeZoneEnabled) << "a computer car";
    // Two colliders on one car, so one pass through the zone sends two enters and two exits.
    auto& playerBody = car->Object().AddComponent<engine::BoxCollider>();
    auto& playerCabin = car->Object().AddComponent<engine::BoxCollider>();
    int opened = 0;
    // Registered under this test's address and capturing a local by reference, so it must be
    // removed before the test returns.
    game::GameEventsManager::OnBrakeZoneActive.Add(this, [&opened](float) { ++opened; });
    zone.OnTriggerEnter(playerBody);
    zone.OnTriggerEnter(playerCabin);
    EXPECT_TRUE(prompt->brakeZoneEnabled);
    EXPECT_FLOAT_EQ(prompt->windowLength, 2.0f);
    EXPECT_EQ(opened, 1) << "one window for a car, whatever its colliders";
    zone.OnTriggerExit(playerBody);
    zone.OnTriggerExit(playerCabin);
    zone.OnTriggerEnter(playerBody);
    EXPECT_EQ(opened, 2) << "the next time round";
    game::GameEventsManager::OnBrakeZoneActive.Remove(this);
}

// The prompt is seen only while the player races: a zone met under the pause, after the finish (the
// computer drives the car on behind the results) or after a knock-out (behind the failure panel) opens
// its window unseen and takes no press; resumed, the open window shows again.
class BrakePromptOnTheRaceScreenTest : public racetest::RaceWorld {
protected:
    racetest::MiniRace mini;
};

TEST_F(BrakePromptOnTheRaceScreenTest, ThePromptShowsOnlyWhileThePlayerRaces) {
    struct Case {
        const char* what;
        game::RaceState state;
        bool finished;
        bool shown;
    };
    const Case cases[] = {
        {"racing", game::RaceState::Racing, false, true},
        {"paused", game::RaceState::Paused, false, false},
        {"past the finish", game::RaceState::Racing, true, false},
        {"on the results", game::RaceState::Complete, true, false},
        {"knocked out", game::RaceState::KnockedOut, false, false},
    };
    for (const Case& c : cases) {
        mini.Load(game::RaceType::Circuit, 1);
        engine::Scene& scene = engine::SceneManager::Active();
        QtEGuiButtons* prompt = nullptr;
        engine::SceneObject* face = nullptr;
        engine::SceneObject* missed = nullptr;
        {
            // The batch holds the new components back until the block ends, so the prompt starts
            // with both objects already assigned.
            engine::Scene::Batch batch(scene);
            engine::SceneObject& screen = scene.CreateObject("Screen");
            face = &scene.CreateObject("BrakeButton", &screen);
            missed = &scene.CreateObject("BrakeMissed", &screen);
            prompt = &screen.AddComponent<QtEGuiButtons>();
            prompt->brakePrompt = face;
            prompt->missedOutcome = missed;
        }
        racetest::MiniRace::Frames(1);
        mini.race->SwitchRaceState(c.state);
        mini.race->raceCompleted = c.finished;
        game::GameEventsManager::CallBrakeZoneActive(1.0f);
        racetest::MiniRace::Frames(5);
        EXPECT_EQ(face->ActiveSelf(), c.shown) << c.what;
        engine::Input::SetKey(engine::KeyCode::Down, true);
        racetest::MiniRace::Frames(1);
        engine::Input::SetKey(engine::KeyCode::Down, false);
        // A press closes the window only where the prompt is shown, so open is expected to be the
        // opposite of shown.
        EXPECT_EQ(prompt->brakeZoneEnabled, !c.shown)
            << c.what << ": a press " << (c.shown ? "closes" : "leaves") << " the window";
        if (!c.shown) {
            racetest::MiniRace::Frames(60);
            EXPECT_FALSE(missed->ActiveSelf()) << c.what << ": the outcome is not shown either";
        }
    }
    // Resumed with the window still open, the prompt is back.
    mini.race->SwitchRaceState(game::RaceState::Paused);
    game::GameEventsManager::CallBrakeZoneActive(1.0f);
    racetest::MiniRace::Frames(2);
    // The loop's pointers are out of scope, so the face is looked up by path; it is hidden at this
    // point and Find has to return it all the same.
    auto* face = engine::SceneManager::Active().Find("Screen/BrakeButton");
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->ActiveSelf());
    mini.race->SwitchRaceState(game::RaceState::Racing);
    racetest::MiniRace::Frames(1);
    EXPECT_TRUE(face->ActiveSelf());
}

}  // namespace

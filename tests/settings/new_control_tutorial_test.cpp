// The touch-controls tutorial in a real race scene of the first track: which zones react and when, the
// hint panel and its areas, the nearly frozen race while a hint is up and everything that must bring it
// back to full speed, the pass that ends the tutorial for good, and the control notice that stays closed.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_loop.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/serialization_manager.h"
#include "game/race/game_events_manager.h"
#include "game/race/new_control_trigger.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/settings/check_control_pop_up.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "race/race_fixture.h"

namespace {

using game::NewControlTrigger;
using game::NewControlTutorialManager;
namespace Id = game::SentenceId;

// At this step ten seconds are about 600 frames.
constexpr float FRAME = 1.0f / 60.0f;

// Loads the race scene with a chosen control scheme and finds its tutorial manager and trigger
// zones. Hints are then raised either by parking a car in a zone, which goes through the
// colliders, or by calling the event directly, which skips them. The scheme and other settings are
// stored before the race is loaded, so they are in place when its components start.
class ControlTutorialTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        racetest::RaceWorld::SetUp();
        // The first stage of the catalogue races on the harbour.
        SetStageScenes({"Harbour"});
        LoadTranslations(1);
        RegisterScenes();
    }

    // No scheme removes the key instead of storing a number, so a player who never chose is told
    // apart from one who chose scheme 0.
    static void ChooseScheme(std::optional<int> scheme) {
        if (scheme)
            engine::Prefs::SetInt(NewControlTrigger::TYPE_CONTROL_KEY, *scheme);
        else
            engine::Prefs::DeleteKey(NewControlTrigger::TYPE_CONTROL_KEY);
    }
    // A pass that was never written reads as false, the state of a new player.
    static bool Passed() {
        return game::SerializationManager::ReadFileBool(NewControlTrigger::PASSED_KEY, false);
    }

    // May be called more than once in a test. Each call replaces the manager and zone pointers,
    // since the old ones belong to the scene being left. The order of the zones matters to the
    // tests: the one at the back has to be the one marked as last.
    void LoadRace() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Harbour"));
        engine::EngineLoop::Frame(FRAME);
        tutorial = engine::SceneManager::Active().FindComponent<NewControlTutorialManager>(true);
        ASSERT_NE(tutorial, nullptr);
        zones.clear();
        engine::SceneManager::Active().FindComponents(zones, true);
        ASSERT_EQ(zones.size(), 4u) << "the first track's zones";
    }
    // A missing collider counts as off, just like a disabled one.
    static bool ColliderOn(const NewControlTrigger& zone) {
        const auto* box = zone.GetComponent<engine::BoxCollider>();
        return box != nullptr && box->IsActiveAndEnabled();
    }
    // A body of the player's car's kind, parked in the zone for a few physics steps, then taken away.
    void DriveThrough(const NewControlTrigger& zone, const char* tag = "Player") {
        engine::SceneObject& car = engine::SceneManager::Active().CreateObject("Car");
        car.tag = tag;
        car.GetTransform().localPosition = zone.GetTransform().Position() + engine::Vector3{0, 1, 0};
        // Kinematic, so gravity does not pull the car out of the zone while the frames run.
        car.AddComponent<engine::RigidBody>().SetKinematic(true);
        car.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 4.2f});
        car.AddComponent<engine::BoxCollider>().SetSize({1.4f, 0.8f, 2.0f});  // the cabin: a second collider
        for (int i = 0; i < 4; ++i) engine::EngineLoop::Frame(FRAME);
        engine::SceneManager::Active().Destroy(car);
        // One more frame without the car, so its removal has taken effect before another is
        // parked.
        engine::EngineLoop::Frame(FRAME);
    }
    // Counts the time handed to the frame loop, not game time, so it also ends while the race is
    // nearly frozen. RunFor(3 * FRAME) runs three frames, at t = 0, 1/60 and 2/60.
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) engine::EngineLoop::Frame(FRAME);
    }
    // Raises a zone's hint and lets its panel fade in.
    void ShowHint(NewControlTrigger& zone) {
        // Raised without a car, so this works for a zone whose collider is off or whose hint was
        // already used.
        game::GameEventsManager::CallControlTriggerDetected(zone);
        RunFor(NewControlTutorialManager::FADE_IN_SECONDS + 0.2f);
    }
    engine::Button& NextButton() const {
        auto* button = tutorial->msgPanel->GetComponentInChildren<engine::Button>(true);
        EXPECT_NE(button, nullptr);
        EXPECT_EQ(button->Object().name, "TutorialNextButton");
        return *button;
    }
    // An object under a hidden parent counts as not shown, even if it is active itself, and so
    // does a missing one.
    bool Shown(const engine::SceneObject* object) const {
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Both point into the loaded scene and are stale once another scene replaces it, until
    // LoadRace fills them again.
    NewControlTutorialManager* tutorial = nullptr;
    std::vector<NewControlTrigger*> zones;
};

TEST_F(ControlTutorialTest, WithoutTheTouchZonesNoZoneReactsAndTheNormalLayoutStays) {
    for (const std::optional<int> scheme :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{2}}) {
        SCOPED_TRACE(scheme ? std::to_string(*scheme) : "no scheme chosen");
        ChooseScheme(scheme);
        LoadRace();
        int raised = 0;
        // The handler holds a reference to the local counter, so it is removed under the same key
        // before the counter goes out of scope at the end of this pass.
        game::GameEventsManager::OnControlTriggerDetected.Add(this,
                                                              [&raised](NewControlTrigger&) { ++raised; });
        for (NewControlTrigger* zone : zones) {
            EXPECT_FALSE(ColliderOn(*zone)) << zone->Object().name;
            // Driving through as well as checking the collider shows that the zone raises nothing
            // by any other route.
            DriveThrough(*zone);
        }
        game::GameEventsManager::OnControlTriggerDetected.Remove(this);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(Shown(tutorial->rigTouchGame));
        EXPECT_FALSE(Shown(tutorial->rigTouchTutorial));
        EXPECT_FALSE(Shown(tutorial->msgPanel));
    }
}

TEST_F(ControlTutorialTest, ThePlayersCarEnteringAZoneRaisesItsHintOnce) {
    ChooseScheme(1);
    LoadRace();
    EXPECT_FALSE(Shown(tutorial->rigTouchGame));
    EXPECT_TRUE(Shown(tutorial->rigTouchTutorial));
    std::vector<NewControlTrigger*> raised;
    game::GameEventsManager::OnControlTriggerDetected.Add(
        this, [&raised](NewControlTrigger& zone) { raised.push_back(&zone); });
    // The other car goes first, while the zone is still unused: it must neither raise the hint nor
    // use it up for the player.
    DriveThrough(*zones[1], "Untagged");
    EXPECT_TRUE(raised.empty()) << "a computer car";
    DriveThrough(*zones[1]);
    DriveThrough(*zones[1]);  // the next lap
    game::GameEventsManager::OnControlTriggerDetected.Remove(this);
    ASSERT_EQ(raised.size(), 1u) << "one hint for a car with two colliders, on one lap only";
    EXPECT_EQ(raised[0], zones[1]);
    EXPECT_TRUE(Shown(tutorial->msgPanel));
}

TEST_F(ControlTutorialTest, TheHintShowsItsSentenceAndTheAreasToTouch) {
    ChooseScheme(1);
    LoadRace();
    struct Case {
        bool steer, bothSides, right;
        bool rSteer, lSteer, rBrake, lBrake;
    };
    // Braking is lit on the other side from the bend: the thumb that is not steering brakes.
    const Case cases[] = {
        {true, true, false, true, true, false, false},   {true, false, true, true, false, false, false},
        {true, false, false, false, true, false, false}, {false, true, false, false, false, true, true},
        {false, false, true, false, false, false, true}, {false, false, false, false, false, true, false},
    };
    // One zone serves all the cases by having its fields rewritten. With both sides set the right
    // flag does not count: the first row has it false and still expects both steering areas. For a
    // right bend, the second row steers and lights rSteerArea, while the fifth brakes and lights
    // lBrakeArea.
    NewControlTrigger& zone = *zones[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steer ? "steer" : "brake") + (c.bothSides ? " both"
                                                                 : c.right   ? " right"
                                                                             : " left"));
        zone.isSteerTrigger = c.steer;
        zone.isBothSides = c.bothSides;
        zone.isRight = c.right;
        // The same sentence is used even for the steering cases, which shows that the text follows
        // sentIndex and not the flags that choose the areas.
        zone.sentIndex = Id::CONTROL_HINT_BRAKE_LEFT;
        ShowHint(zone);
        EXPECT_EQ(tutorial->cControlTrigger, &zone);
        EXPECT_TRUE(Shown(tutorial->msgPanel));
        EXPECT_EQ(tutorial->msgTitle->text, "Tutorial");
        EXPECT_EQ(tutorial->msgDesc->text, game::SentencesReader::Sentence(Id::CONTROL_HINT_BRAKE_LEFT));
        EXPECT_FALSE(tutorial->msgDesc->text.empty());
        EXPECT_EQ(Shown(tutorial->rSteerArea), c.rSteer);
        EXPECT_EQ(Shown(tutorial->lSteerArea), c.lSteer);
        EXPECT_EQ(Shown(tutorial->rBrakeArea), c.rBrake);
        EXPECT_EQ(Shown(tutorial->lBrakeArea), c.lBrake);
        // Closing the hint clears its areas, so the next case cannot pass or fail on what this one
        // left lit.
        NextButton().Click();
        for (const engine::SceneObject* area :
             {tutorial->rSteerArea, tutorial->lSteerArea, tutorial->rBrakeArea, tutorial->lBrakeArea})
            EXPECT_FALSE(Shown(area));
        EXPECT_FALSE(Shown(tutorial->msgPanel));
    }
}

TEST_F(ControlTutorialTest, TheRaceNearlyStopsOnceThePanelIsInAndRunsAgainWhenItCloses) {
    ChooseScheme(1);
    LoadRace();
    game::GameEventsManager::CallControlTriggerDetected(*zones[0]);
    engine::EngineLoop::Frame(FRAME);
    // Slowing down at once would be wrong: the scale may only drop when the fade is over, so one
    // frame in it must still be 1.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "while the panel fades in";
    RunFor(NewControlTutorialManager::FADE_IN_SECONDS + 0.1f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.00001f);
    // Ten seconds of frames move the race on by a tenth of a millisecond, and the frame loop goes on.
    const double before = engine::Time::GameTime();
    const auto frames = engine::Time::FrameCount();
    RunFor(10.0f);
    // The expected advance is 0.0001 s and the tolerance a tenth of that, so a race stopped
    // completely, with an advance of 0, would fail here too.
    EXPECT_NEAR(engine::Time::GameTime() - before, 10.0 * 0.00001, 1e-5);
    // About 600 frames are run, and the bound of 500 leaves room for rounding in the loop.
    EXPECT_GT(engine::Time::FrameCount(), frames + 500);
    NextButton().Click();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(tutorial->msgPanel));
}

TEST_F(ControlTutorialTest, AHintBeforeTheLastKeepsTheTutorialLayoutAndTheOtherZones) {
    ChooseScheme(1);
    LoadRace();
    DriveThrough(*zones[0]);
    RunFor(NewControlTutorialManager::FADE_IN_SECONDS + 0.1f);
    NextButton().Click();
    EXPECT_FALSE(Passed());
    EXPECT_TRUE(Shown(tutorial->rigTouchTutorial));
    EXPECT_FALSE(Shown(tutorial->rigTouchGame));
    // Starts at 1 because zone 0 has just given its hint. The others must stay armed until the
    // last one is answered.
    for (std::size_t i = 1; i < zones.size(); ++i) EXPECT_TRUE(ColliderOn(*zones[i])) << i;
    DriveThrough(*zones[1]);
    EXPECT_TRUE(Shown(tutorial->msgPanel)) << "the next zone still has its hint";
}

TEST_F(ControlTutorialTest, TheLastZoneStoresThePassRestoresTheLayoutAndTheNextRaceHasNoZone) {
    ChooseScheme(1);
    LoadRace();
    NewControlTrigger& last = *zones.back();
    ASSERT_TRUE(last.isLast);
    ShowHint(last);
    // It is the answer that stores the pass, not the showing of the hint; a last hint put away
    // unanswered stores nothing, as the test with the computer driving checks.
    NextButton().Click();
    EXPECT_TRUE(Passed());
    EXPECT_TRUE(Shown(tutorial->rigTouchGame));
    EXPECT_FALSE(Shown(tutorial->rigTouchTutorial));

    // The scheme is still 1, so only the stored pass can explain why the zones are now off.
    LoadRace();
    for (NewControlTrigger* zone : zones) EXPECT_FALSE(ColliderOn(*zone)) << zone->Object().name;
    EXPECT_TRUE(Shown(tutorial->rigTouchGame));
    EXPECT_FALSE(Shown(tutorial->rigTouchTutorial));
    // Called directly because the colliders are off: it shows that the manager itself ignores
    // hints now, not just that no zone can raise one.
    game::GameEventsManager::CallControlTriggerDetected(*zones[0]);
    EXPECT_FALSE(Shown(tutorial->msgPanel)) << "nobody listens once the tutorial is passed";
}

TEST_F(ControlTutorialTest, ResumingAPauseDuringAHintKeepsTheRaceNearlyStill) {
    ChooseScheme(1);
    LoadRace();
    ShowHint(*zones[0]);
    // What pausing and resuming the race do: announce the state, then set the time scale.
    game::RaceEvents::CallRaceStateChanged(game::RaceState::Paused);
    engine::Time::SetTimeScale(0.0f);
    engine::EngineLoop::Frame(FRAME);
    game::RaceEvents::CallRaceStateChanged(game::RaceState::Racing);
    // The scale goes to 1 after the state change was announced, so slowing down in answer to that
    // event alone would be overwritten here. The hint has to put its slow scale back in the frames
    // that follow.
    engine::Time::SetTimeScale(1.0f);
    RunFor(3 * FRAME);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.00001f);
    NextButton().Click();
    // The frames after the answer show that nothing goes on forcing the slow scale once the hint
    // is closed.
    RunFor(3 * FRAME);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ControlTutorialTest, AnsweringAHintWhileTheRaceIsPausedLeavesItPaused) {
    ChooseScheme(1);
    LoadRace();
    ShowHint(*zones[0]);
    ASSERT_NE(game::RaceManager::instance, nullptr);
    // The state is written straight into the race manager and no event is sent, so the tutorial
    // has to look at the present state when the hint is answered.
    game::RaceManager::instance->_raceState = game::RaceState::Paused;
    engine::Time::SetTimeScale(0.0f);
    // Closing a hint normally sets the scale to 1. Doing so here would let the race run on behind
    // the pause.
    NextButton().Click();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown(tutorial->msgPanel));
}

TEST_F(ControlTutorialTest, LeavingTheRaceDuringAHintBringsBackFullSpeed) {
    ChooseScheme(1);
    LoadRace();
    ShowHint(*zones[0]);
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.00001f);
    // The new scene is empty, so nothing built in it can be what restores the scale. The scale is
    // global and outlives the race scene, which would otherwise leave the next scene nearly
    // frozen.
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Elsewhere"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ControlTutorialTest, TheComputerAtTheWheelPutsTheHintAwayUnansweredAndLetsZonesPass) {
    ChooseScheme(1);
    LoadRace();
    // The last zone is used on purpose: answering its hint would store the pass, so the check
    // further down can tell a hint put away from one answered.
    ShowHint(*zones.back());
    engine::SceneObject& player = engine::SceneManager::Active().CreateObject("PlayerCar");
    player.tag = "Player";
    game::RaceEvents::CallDriverChanged(player, game::Driver::Computer);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(tutorial->msgPanel));
    EXPECT_FALSE(Shown(tutorial->lBrakeArea));
    EXPECT_FALSE(Shown(tutorial->rigTouchTutorial)) << "the pads' names go with the pads";
    EXPECT_FALSE(Passed()) << "the player never read the last hint";
    // With the computer still driving, a new hint must neither open the panel nor slow the race,
    // even after the time a fade would take.
    game::GameEventsManager::CallControlTriggerDetected(*zones[1]);
    RunFor(NewControlTutorialManager::FADE_IN_SECONDS + 0.1f);
    EXPECT_FALSE(Shown(tutorial->msgPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ControlTutorialTest, ARunWithNobodyAtTheControlsLetsZonesPass) {
    ChooseScheme(1);
    // Static, so it can be set before the race and its manager exist. Scheme 1 is chosen as well,
    // since without it the zones would stay silent anyway and the flag would prove nothing.
    NewControlTutorialManager::nobodyAtTheControls = true;
    LoadRace();
    DriveThrough(*zones[0]);
    RunFor(NewControlTutorialManager::FADE_IN_SECONDS + 0.1f);
    EXPECT_FALSE(Shown(tutorial->msgPanel));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ControlTutorialTest, TheControlNoticeStaysClosedAfterARestart) {
    // Each call loads a new scene with a new notice, so the second one can learn that the first
    // was closed only from the stored preference. The search has to find inactive objects too,
    // because the second notice is expected to be there but hidden.
    auto notice = [] {
        engine::SceneManager::Register("NoticeHolder", [](engine::Scene& scene) {
            scene.CreateObject("ControlNotice").AddComponent<game::CheckControlPopUp>();
        });
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("NoticeHolder"));
        // Gives the notice a frame to start and decide whether to stay open.
        engine::EngineLoop::Frame(FRAME);
        return engine::SceneManager::Active().FindComponent<game::CheckControlPopUp>(true);
    };
    game::CheckControlPopUp* first = notice();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Object().ActiveInHierarchy()) << "a new player sees it";
    first->Close();
    EXPECT_FALSE(first->Object().ActiveInHierarchy());
    engine::Prefs::Reload();  // the next run reads the store back from the data folder
    EXPECT_EQ(engine::Prefs::GetInt(game::CheckControlPopUp::CLOSED_KEY, 0), 1);
    // From here the first pointer is stale, as its scene has been replaced.
    game::CheckControlPopUp* again = notice();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Object().ActiveInHierarchy());
}

}  // namespace

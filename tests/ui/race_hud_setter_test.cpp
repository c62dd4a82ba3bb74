// The race HUD's widgets as a small race fills them where no script reaches: the track's stored best lap
// whatever the save holds, the touch pads held by the pointer as the steering and hand brake the window
// feeds to the car, and a running order longer than the panel's rows.

#include "game/ui/race_hud_setter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/power_boost_offer.h"
#include "content/race_hud_screen.h"
#include "content/race_screen.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "engine/input.h"
#include "game/race/rank_manager.h"
#include "game/race/statistics.h"
#include "game/ui/race_ui.h"
#include "game/vehicle/control_selection.h"
#include "race/mini_race.h"
#include "race/race_fixture.h"

namespace {

using game::RaceHudSetter;
using racetest::MiniRace;

class RaceHudSetterTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        engine::Input::SetScreenSize(1280, 720);
    }

    // A circuit race on the mini track with its HUD, the player and `rivals` cars ahead of the player.
    RaceHudSetter& Start(int rivals = 3) {
        engine::Prefs::SetInt("Laps", 3);
        mini.Load(game::RaceType::Circuit, 3);
        game::Statistics& player = mini.AddRacer("You", true, 0);
        for (int i = 1; i <= rivals; ++i) mini.AddRacer("Rival" + std::to_string(i), false, 2 + i % 3);
        mini.race->playerClone = &player.Object();
        content::BuildRaceHud(engine::SceneManager::Active());
        MiniRace::Frames(1);
        game::RankManager::instance->RefreshRacerCount();
        game::RaceUI::instance->RefreshInRaceStandings();
        mini.race->raceStarted = true;
        MiniRace::Frames(2);
        return *engine::SceneManager::Active().FindComponent<RaceHudSetter>();
    }
    game::Statistics& Player() const { return *mini.race->playerClone->GetComponent<game::Statistics>(); }

    // Holds the pad down or lets it go where the pointer finds it, as a thumb on the screen would.
    static void Hold(const RaceHudSetter::TouchPad& pad, bool down) {
        const engine::Vector2 centre =
            pad.button->Object().GetComponent<engine::UiRect>()->ScreenRect().Center();
        engine::Selectable* hit = engine::UiHitTest::Find(engine::SceneManager::Active(), centre);
        ASSERT_EQ(hit, pad.button) << pad.button->Object().name << " is not what the pointer reaches";
        if (down) {
            hit->PointerDown(centre);
        } else {
            hit->PointerUp(centre, true);
        }
    }

    MiniRace mini;
};

// What the save holds for this track and direction, and what the race shows: a lap, or no time yet
// (a negative or zero lap from an old save is no lap, and the log names the key).
TEST_F(RaceHudSetterTest, TrackBestShowsAStoredLapAndNoTimeForAMissingOrImpossibleOne) {
    struct Case {
        const char* what;
        bool stored;
        float seconds;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"a stored lap", true, 51.25f, "00:51:25", false},
        {"a lap over a minute", true, 83.5f, "01:23:50", false},
        {"no lap stored", false, 0.0f, "--:--:--", false},
        {"a negative lap", true, -77.3f, "--:--:--", true},
        {"a zero lap", true, 0.0f, "--:--:--", true},
    };
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        if (c.stored) engine::Prefs::SetFloat("BestTimeFloatMini", c.seconds);
        engine::LogCapture log;
        RaceHudSetter& hud = Start();
        ASSERT_NE(hud.trackBestText, nullptr);
        EXPECT_EQ(hud.trackBestText->text, c.shown) << c.what;
        EXPECT_EQ(log.Contains("BestTimeFloatMini"), c.logged) << c.what;
    }
}

// A lap faster than the track's record is TRACK BEST as soon as it is written, beside the same BEST LAP;
// a slower one leaves the record shown.
TEST_F(RaceHudSetterTest, TrackBestFollowsANewRecordSetInTheRace) {
    struct Case {
        const char* what;
        float stored;  // seconds; 0 for none
        bool newRecord;
    };
    const Case cases[] = {
        {"the first lap on a fresh save", 0.0f, true},
        {"a lap under the record", 60.0f, true},
        {"a lap over the record", 0.05f, false},
    };
    for (const Case& c : cases) {
        engine::Prefs::DeleteAll();
        if (c.stored > 0.0f) engine::Prefs::SetFloat("BestTimeFloatMini", c.stored);
        RaceHudSetter& hud = Start();
        const std::string before = hud.trackBestText->text;
        mini.PassNodes(Player(), 0, MiniRace::NODES - 1);
        mini.CrossFinish(Player());
        MiniRace::Frames(1);
        ASSERT_GT(Player().bestLapCounter, 0.0f) << c.what;
        const std::string lap = game::RaceManager::FormatTime(Player().bestLapCounter);
        EXPECT_EQ(hud.bestLapText->text, lap) << c.what;
        EXPECT_EQ(hud.trackBestText->text, c.newRecord ? lap : before) << c.what;
        EXPECT_EQ(engine::Prefs::GetFloat("BestTimeFloatMini"),
                  c.newRecord ? Player().bestLapCounter : c.stored)
            << c.what;
    }
}

// The touch scheme's pads steer and brake while held, both sides at once cancel out, and letting go
// stops them; with another scheme the pads are hidden and steer nothing.
TEST_F(RaceHudSetterTest, HeldTouchPadsAreTheSteeringAndTheHandBrake) {
    engine::Prefs::SetInt(game::ControlSelection::TYPE_CONTROL_KEY, game::ControlSelection::TOUCH);
    RaceHudSetter& hud = Start();
    ASSERT_TRUE(hud.touchPads->ActiveInHierarchy());
    const auto& pads = hud.pads;
    namespace Zones = game::TouchZones;
    EXPECT_EQ(hud.TouchSteer(), 0.0f);
    EXPECT_FALSE(hud.TouchHandBrake());

    Hold(pads[Zones::STEER_LEFT], true);
    EXPECT_EQ(hud.TouchSteer(), -1.0f);
    Hold(pads[Zones::STEER_RIGHT], true);
    EXPECT_EQ(hud.TouchSteer(), 0.0f) << "both thumbs down";
    Hold(pads[Zones::STEER_LEFT], false);
    EXPECT_EQ(hud.TouchSteer(), 1.0f);
    Hold(pads[Zones::STEER_RIGHT], false);
    EXPECT_EQ(hud.TouchSteer(), 0.0f);

    for (Zones::Zone brake : {Zones::BRAKE_LEFT, Zones::BRAKE_RIGHT}) {
        Hold(pads[brake], true);
        EXPECT_TRUE(hud.TouchHandBrake()) << brake;
        EXPECT_EQ(hud.TouchSteer(), 0.0f) << "a brake pad does not steer";
        Hold(pads[brake], false);
        EXPECT_FALSE(hud.TouchHandBrake()) << brake;
    }

    // A thumb left on a pad when the race's panel switches to the joystick's steers nothing once the
    // pads are gone.
    Hold(pads[Zones::STEER_LEFT], true);
    auto* selection = engine::SceneManager::Active().FindComponent<game::ControlSelection>();
    ASSERT_NE(selection, nullptr);
    selection->NormalRace();
    MiniRace::Frames(1);
    EXPECT_FALSE(hud.touchPads->ActiveInHierarchy());
    EXPECT_EQ(hud.TouchSteer(), 0.0f);
}

// The running order shows once there is someone to be ordered against: not for a car alone on the track.
TEST_F(RaceHudSetterTest, TheRunningOrderShowsOnlyWithRivalsOnTheTrack) {
    for (const int rivals : {0, 1}) {
        RaceHudSetter& hud = Start(rivals);
        ASSERT_NE(hud.standingsPanel, nullptr);
        EXPECT_EQ(hud.standingsPanel->Object().ActiveSelf(), rivals > 0) << rivals << " rivals";
    }
}

// The grid's power-boost offer sits between the times panel and the touch pads of its corner on every
// screen shape: a thumb on a pad never lands on the offer's video button.
TEST_F(RaceHudSetterTest, TheGridsPowerBoostOfferLeavesTheTouchPadsAndTheTimesClear) {
    engine::Prefs::SetInt(game::ControlSelection::TYPE_CONTROL_KEY, game::ControlSelection::TOUCH);
    RaceHudSetter& hud = Start();
    content::BuildPowerBoostOffer(engine::SceneManager::Active());
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
    };
    const auto rectOf = [](const engine::SceneObject& object) {
        return object.GetComponent<engine::UiRect>()->ScreenRect();
    };
    for (const auto& [w, h] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Input::SetScreenSize(w, h);
        MiniRace::Frames(1);
        engine::SceneObject* offer = engine::SceneManager::Active().Find("BoostCanvas/PowerBoost");
        ASSERT_NE(offer, nullptr);
        const engine::Rect card = rectOf(*offer);
        const engine::Rect times = rectOf(*hud.boxes[RaceHudSetter::TIMES_BOX]);
        EXPECT_FALSE(overlap(card, times)) << "the card's top " << card.y << ", the times' foot "
                                           << times.YMax();
        for (const auto& pad : hud.pads)
            EXPECT_FALSE(overlap(card, rectOf(pad.button->Object()))) << pad.button->Object().name;
    }
    engine::Input::SetScreenSize(1280, 720);
}

// A brake zone's outcome ("Brake missed: engine weak") reads over the road, clear of the speed panel and
// of the circuit's name above it, on every screen shape.
TEST_F(RaceHudSetterTest, TheBrakeOutcomeLeavesTheSpeedAndTheCircuitNameClear) {
    Start();
    engine::Scene& scene = engine::SceneManager::Active();
    content::BuildRaceScreen(scene);
    const auto rectOf = [&scene](const char* path) {
        engine::SceneObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? object->GetComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
    };
    for (const char* outcome : {"RaceCanvas/BrakeMissed", "RaceCanvas/BrakeGood"})
        if (engine::SceneObject* object = scene.Find(outcome)) object->SetActive(true);
    for (const auto& [w, h] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Input::SetScreenSize(w, h);
        MiniRace::Frames(1);
        for (const char* outcome : {"RaceCanvas/BrakeMissed", "RaceCanvas/BrakeGood"}) {
            const engine::Rect text = rectOf(outcome);
            for (const char* other : {"RaceHudCanvas/RaceHud/CircuitName", "RaceHudCanvas/RaceHud/SpeedPanel"})
                EXPECT_LE(text.YMax(), rectOf(other).y) << outcome << " runs into " << other;
        }
    }
    engine::Input::SetScreenSize(1280, 720);
}

// The pads go once the player's race is over: a thumb still on one steers the finished car no more.
TEST_F(RaceHudSetterTest, TouchPadsLeaveWithTheFinishedRace) {
    engine::Prefs::SetInt(game::ControlSelection::TYPE_CONTROL_KEY, game::ControlSelection::TOUCH);
    RaceHudSetter& hud = Start();
    Hold(hud.pads[game::TouchZones::STEER_RIGHT], true);
    ASSERT_EQ(hud.TouchSteer(), 1.0f);
    Player().finishedRace = true;
    MiniRace::Frames(1);
    EXPECT_EQ(hud.TouchSteer(), 0.0f);
}

// Ten cars and eight rows: the leaders fill seven and the player, last, takes the eighth with the
// player's own place.
TEST_F(RaceHudSetterTest, AGridBiggerThanThePanelKeepsThePlayersRow) {
    RaceHudSetter& hud = Start(9);
    const game::RaceUI& model = *game::RaceUI::instance;
    ASSERT_EQ(model.standings.size(), 10u);
    game::RankManager::instance->SetCarRank();
    MiniRace::Frames(2);
    ASSERT_TRUE(model.standings.back().player) << "the player starts behind every rival, not "
                                               << model.standings.back().name;
    const RaceHudSetter::StandingsRow& last = hud.standings[RaceHudSetter::MAX_STANDINGS_ROWS - 1];
    EXPECT_EQ(last.name->text, "You");
    EXPECT_EQ(last.place->text, "10");
    EXPECT_TRUE(last.highlight->Object().ActiveSelf());
    for (int i = 0; i < RaceHudSetter::MAX_STANDINGS_ROWS - 1; ++i) {
        EXPECT_EQ(hud.standings[static_cast<std::size_t>(i)].name->text, model.standings[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(hud.standings[static_cast<std::size_t>(i)].place->text, std::to_string(i + 1));
    }

}

// A racer knocked out stays in the running order, in red, its score reading OUT.
TEST_F(RaceHudSetterTest, AKnockedOutRacerIsMarkedOut) {
    RaceHudSetter& hud = Start(3);
    game::Statistics* rival = nullptr;
    std::vector<game::Statistics*> racers;
    engine::SceneManager::Active().FindComponents(racers);
    for (game::Statistics* racer : racers)
        if (!racer->Object().CompareTag("Player")) rival = racer;
    ASSERT_NE(rival, nullptr);
    mini.race->KnockoutRacer(*rival);
    MiniRace::Frames(2);
    const RaceHudSetter::StandingsRow* shown = nullptr;
    for (const RaceHudSetter::StandingsRow& row : hud.standings)
        if (row.row->ActiveSelf() && row.name->text == rival->racerDetails.racerName) shown = &row;
    ASSERT_NE(shown, nullptr) << rival->racerDetails.racerName << " left the running order";
    EXPECT_EQ(shown->score->text, "OUT");
    EXPECT_EQ(shown->name->color, hud.colours.bad);
    for (const RaceHudSetter::StandingsRow& row : hud.standings)
        if (row.row->ActiveSelf() && &row != shown) {
            EXPECT_NE(row.score->text, "OUT") << row.name->text;
        }
}

}  // namespace

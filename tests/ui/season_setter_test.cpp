// The stage pop-up: what it shows of the chosen stage, the gas its play button spends, and the launch
// once the pole-position offer is done.

#include "game/ui/season_setter.h"

#include <vector>

#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_manager.h"
#include "game/race/pole_position_reward.h"
#include "game/ui/pop_up_manager.h"
#include "ui/season_fixture.h"

namespace {

using game::GuiManager;
using game::PolePositionReward;
using game::SeasonSetter;
using game::StageInfo;

// Wires a SeasonSetter by hand to bare objects instead of building the real menu, so each test can
// look at the exact widget the setter writes to.
class SeasonSetterTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        Open("MainMenu", [this](engine::Scene& scene) {
            auto text = [&scene](const char* name) {
                return &scene.CreateObject(name).AddComponent<engine::Text>();
            };
            engine::SceneObject& season = scene.CreateObject("Season");
            setter = &season.AddComponent<SeasonSetter>();
            popUp = &scene.CreateObject("StagePopUp", &season);
            setter->popUp = popUp;
            setter->stageName = text("Name");
            setter->modeName = text("Mode");
            setter->descriptionMode = text("Description");
            setter->flagIcon = &scene.CreateObject("Flag").AddComponent<engine::Image>();
            setter->circuitIcon = &scene.CreateObject("Circuit").AddComponent<engine::Polyline>();
            // The setter finds an outline by the stage's circuit name. This one has three points,
            // which is the count the first test looks for once a stage names "Circuits/One".
            setter->circuitOutlines["Circuits/One"] = {{0, 0}, {1, 0}, {1, 1}};
            for (int i = 0; i < 3; ++i) {
                setter->starsToggle.push_back(&scene.CreateObject("Star").AddComponent<engine::Toggle>());
                setter->targets.push_back(text("Target"));
            }
            engine::SceneObject& play = scene.CreateObject("PlayStageButton", popUp);
            setter->playButton = &play.AddComponent<engine::Button>();
            pole = &scene.CreateObject("PolePosition");
            offer = &pole->AddComponent<PolePositionReward>();
            setter->poleRewardPanel = pole;
            loading = &scene.CreateObject("Loading");
            setter->loading = loading;
            gasPopUp = &scene.CreateObject("GasPopUp");
            auto& popUps = scene.CreateObject("PopUps").AddComponent<game::PopUpManager>();
            popUps.gasPanel = gasPopUp;
            // Hidden only after everything is wired. Since all four start inactive, finding one
            // active later proves that the setter or the offer showed it.
            for (engine::SceneObject* hidden : {popUp, pole, loading, gasPopUp}) hidden->SetActive(false);
        });
        // Gives the new components one frame to start before a test raises events or clicks.
        Frames(1);
    }
    void OpenFor(const StageInfo& stage) {
        // OpenPopup passes no stage, so the choice must be in place before it is raised. Only the
        // address is kept, so the stage has to outlive the pop-up's use of it.
        SeasonSetter::currentLevel = &stage;
        SeasonSetter::OpenPopup.Raise();
    }
    static std::vector<bool> StarsOn(const std::vector<engine::Toggle*>& toggles) {
        std::vector<bool> on;
        for (const engine::Toggle* toggle : toggles) on.push_back(toggle->IsOn());
        return on;
    }

    // Filled in by the callback in SetUp and pointing into the "MainMenu" scene, so they are for
    // use only while that scene is open. GoogleTest makes a new fixture for each test, so they
    // begin as null every time.
    SeasonSetter* setter = nullptr;
    engine::SceneObject* popUp = nullptr;
    engine::SceneObject* pole = nullptr;
    PolePositionReward* offer = nullptr;
    engine::SceneObject* loading = nullptr;
    engine::SceneObject* gasPopUp = nullptr;
};

TEST_F(SeasonSetterTest, ThePopUpShowsTheStageItsTargetsAndBestStars) {
    StageInfo& stage = Stage(1);
    stage.flag = "Flags/One";
    stage.circuit = "Circuits/One";
    // Two stars of three must light the first two toggles and leave the last one off. The target
    // lines come from the fixture's places {1, 2, 3}.
    stage.SetStarAmount(2);
    OpenFor(stage);

    EXPECT_TRUE(popUp->ActiveSelf());
    EXPECT_EQ(setter->stageName->text, "Stage 1");
    EXPECT_EQ(setter->modeName->text, "MODE CIRCUIT");
    EXPECT_EQ(setter->flagIcon->sprite, "Flags/One");
    EXPECT_EQ(setter->circuitIcon->points.size(), 3u);
    std::vector<std::string> targets;
    for (const engine::Text* target : setter->targets) targets.push_back(target->text);
    EXPECT_EQ(targets, (std::vector<std::string>{"1 POSITION", "2 POSITION", "3 POSITION"}));
    EXPECT_EQ(StarsOn(setter->starsToggle), (std::vector<bool>{true, true, false}));
}

TEST_F(SeasonSetterTest, EachModeNamesItselfAndShowsItsOwnDescriptionInCapitals) {
    const struct {
        StageInfo::Modes mode;
        const char* line;
        const char* description;
    } cases[] = {
        {StageInfo::Modes::Circuit, "MODE CIRCUIT", "CIRCUIT: FINISH EVERY LAP AHEAD OF THE PACK."},
        {StageInfo::Modes::LapKnockout, "MODE LAPKNOCKOUT",
         "LAP KNOCKOUT: THE LAST CAR OF EVERY LAP IS OUT."},
        {StageInfo::Modes::SpeedTrap, "MODE SPEEDTRAP",
         "SPEED TRAP: BE THE FASTEST CAR THROUGH THE RADAR."},
        {StageInfo::Modes::Checkpoints, "MODE CHECKPOINTS",
         "CHECKPOINTS: REACH EACH CHECKPOINT BEFORE THE TIME RUNS OUT."},
        {StageInfo::Modes::Elimination, "MODE ELIMINATION",
         "ELIMINATION: EVERY FEW SECONDS THE LAST CAR IS OUT."},
    };
    for (const auto& c : cases) {
        // The same stage is reopened under each mode, so every opening has to replace the texts
        // left by the one before.
        Stage(1).mode = c.mode;
        OpenFor(Stage(1));
        EXPECT_EQ(setter->modeName->text, c.line);
        EXPECT_EQ(setter->descriptionMode->text, c.description) << c.line;
    }
    EXPECT_EQ(SeasonSetter::DescriptionSentence(StageInfo::Modes::SpeedTrap), 23);
    // 9 is none of the modes listed above; a value the switch does not know must fall back to the
    // general sentence.
    EXPECT_EQ(SeasonSetter::DescriptionSentence(static_cast<StageInfo::Modes>(9)),
              game::SentenceId::MODE_OTHER);
}

// The Spanish description in capitals keeps its accented letters whole, as capitals.
TEST_F(SeasonSetterTest, InSpanishTheDescriptionIsInProperCapitals) {
    // The language changes after the scene was built, so the description has to be looked up when
    // the pop-up opens, not when the setter starts.
    game::SentencesReader::instance->ChangeDefaultLanguage(2);
    Stage(1).mode = StageInfo::Modes::LapKnockout;
    OpenFor(Stage(1));
    EXPECT_EQ(setter->descriptionMode->text,
              "ELIMINACIÓN POR VUELTAS: EL ÚLTIMO COCHE DE CADA VUELTA QUEDA FUERA.");
}

TEST_F(SeasonSetterTest, PlayWithGasSpendsOneAndOpensThePoleOffer) {
    // One unit is the smallest amount that allows a race, so this also checks the boundary:
    // spending it leaves exactly 0.
    GuiManager::SetGasAmount(1);
    OpenFor(Stage(1));
    ASSERT_TRUE(setter->playButton->Click());
    EXPECT_EQ(GuiManager::GetGasAmount(), 0);
    EXPECT_TRUE(pole->ActiveSelf());
    EXPECT_FALSE(gasPopUp->ActiveSelf());
}

TEST_F(SeasonSetterTest, PlayWithAnEmptyTankAsksForGasAndSpendsNothing) {
    // The amount is checked again after the click because a spend without a test for zero would
    // leave it below zero.
    GuiManager::SetGasAmount(0);
    OpenFor(Stage(1));
    setter->playButton->Click();
    EXPECT_EQ(GuiManager::GetGasAmount(), 0);
    EXPECT_TRUE(gasPopUp->ActiveSelf());
    EXPECT_FALSE(pole->ActiveSelf());
}

// A car whose template is missing cannot race: Play spends no gas and opens nothing, rather than a race
// that would wait for a player's car until its time ran out.
TEST_F(SeasonSetterTest, PlayWithACarThatCannotRaceSpendsNothingAndLaunchesNothing) {
    // With fuel in the tank, the refusal can only come from the car. The amount must stay at 3,
    // which shows that the car is checked before any gas is spent.
    GuiManager::SetGasAmount(3);
    game::ItemInfo* car = GuiManager::GetSelectedItem();
    ASSERT_NE(car, nullptr);
    // Changes the selected item itself, so the setter meets the unknown key when it looks up the
    // player's car.
    car->key = "NoSuchCar";
    OpenFor(Stage(1));
    setter->playButton->Click();
    EXPECT_EQ(GuiManager::GetGasAmount(), 3);
    EXPECT_FALSE(pole->ActiveSelf());
    EXPECT_FALSE(gasPopUp->ActiveSelf());
}

TEST_F(SeasonSetterTest, ClosingTheOfferLaunchesTheChosenStageHalfASecondLater) {
    // Starts from the opposite value, so the false expected below proves that the launch wrote the
    // flag.
    game::StageManager::isQuickRace = true;  // the last race was a quick one
    OpenFor(Stage(3));
    setter->playButton->Click();
    offer->Close();
    EXPECT_TRUE(loading->ActiveSelf());
    // The launch is due at 0.5 s. After 0.4 s the menu must still be active, and after 0.6 s in
    // total the track must be.
    RunFor(0.4);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    RunFor(0.2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Track3");
    EXPECT_FALSE(game::StageManager::isQuickRace);
    // From here on only static state and saved values are read, because the fixture's pointers
    // lead into the menu scene that has been left.
    EXPECT_EQ(game::StageManager::currentStage, &Stage(3));
    // Stage 3 was built with 2 + 3 = 5 laps and 3 + 3 = 6 opponents; the race scene receives them
    // through Prefs.
    EXPECT_EQ(engine::Prefs::GetInt("Laps"), 5);
    EXPECT_EQ(engine::Prefs::GetInt("Opponents"), 6);
}

TEST_F(SeasonSetterTest, AHiddenSeasonNeitherOpensThePopUpNorLaunches) {
    // Both events are static and are still raised while the season is hidden, so it is the setter
    // that must not act on them.
    setter->Object().SetActive(false);
    OpenFor(Stage(1));
    EXPECT_FALSE(popUp->ActiveSelf());
    PolePositionReward::NotifyLoadLevel();  // the quick race's offer closing
    // Twice the launch delay, so a launch that was wrongly started would have happened by now.
    RunFor(1.0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(loading->ActiveSelf());
}

}  // namespace

// Scripted trips through the screens (--ui-script): each script presses the buttons a player would,
// by their stable names, and the run ends with the wallet and the screen reached.

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <variant>

#include "e2e/script_fixture.h"
#include "engine/device.h"
#include "engine/file_io.h"
#include "game/race/time_trial.h"
#include "support/bad_files.h"

namespace {

TEST_F(UiScriptTest, QuickRaceFromTheMenuPaysByPlaceOnTopOfTheStartingCoins) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("coins", 120);

    const ScriptRun run = Run(Script("quick_race.txt"), 7);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    ASSERT_GE(run.position, 1);
    ASSERT_LE(run.position, 8);
    EXPECT_EQ(run.coins, 120 + (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.gas, 10) << "quick races cost no gas";
    EXPECT_EQ(run.car, "car_rookie");
    EXPECT_EQ(run.scene, "Menu");
}

// The race HUD is widgets the script reads: position and running order agree from the grid on, the lap,
// the track's best lap and the speed show, and the lap read-out follows the race.
TEST_F(UiScriptTest, TheRaceHudReadsPositionLapTrackBestAndSpeedFromTheGridOn) {
    const ScriptRun run = Run(Script("race_hud.txt"), 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.scene, "Menu");
}

// Each mode's read-out on a season stage of that mode, from the grid into the race; the save opens the
// stage (and, for the knock-out, gives the starter car the speed to keep out of last place hands off).
TEST_F(UiScriptTest, EachModesReadOutShowsOnItsSeasonStage) {
    struct Case {
        const char* script;
        const char* stage;
        int speedUpgrades;
        const char* scene;
    };
    const Case cases[] = {
        {"lap_knockout_hud.txt", "stage08", 10, "Airfield"},
        {"speed_trap_hud.txt", "stage04", 0, "Airfield"},
        {"checkpoints_hud.txt", "stage05", 0, "Harbour"},
    };
    for (const Case& c : cases) {
        test_support::TempFolder folder;
        PastTheTutorial(folder);
        game::SerializationManager::SaveFile(std::string(c.stage) + "_unlocked", true);
        if (c.speedUpgrades > 0) game::SerializationManager::SaveFile("speedUpgrade_car_rookie", c.speedUpgrades);
        const ScriptRun run = RunIn(folder, Script(c.script), 1);
        EXPECT_EQ(run.exitCode, 0) << c.script << "\n" << run.output;
        EXPECT_EQ(run.scene, c.scene) << c.script << ": still in the race";
        EXPECT_EQ(run.gas, 9) << c.script;
    }
}

// Hands off the starter car is last when the first car goes: the failure panel, and MENU leaves it.
TEST_F(UiScriptTest, AnEliminationStageLostShowsTheFailurePanelAndMenuLeavesIt) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("stage07_unlocked", true);
    const ScriptRun run = Run(Script("elimination_lost.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "MainMenu");
    EXPECT_EQ(run.coins, 0) << "an eliminated player earns nothing";
    EXPECT_EQ(run.gas, 9);
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("stage09_unlocked", false));
}

// The race message as the last lap begins, read while it shows.
TEST_F(UiScriptTest, TheFinalLapMessageShowsAsTheLastLapBegins) {
    const ScriptRun run = Run(Script("final_lap_message.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
}

// One crossing raises two messages on a two-lap stage: the first best lap and the last lap; both show.
TEST_F(UiScriptTest, TheNewBestLapAndTheFinalLapAreBothReadOnATwoLapStage) {
    const ScriptRun run = Run(Script("best_lap_then_final_lap.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
}

TEST_F(UiScriptTest, TheFirstSeasonStageCostsOneGasStoresItsStarsAndOpensTheNext) {
    const ScriptRun run = Run(Script("season_stage.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    ASSERT_LE(run.position, 3) << "a clean drive in the starter car wins stars on the first stage";
    EXPECT_EQ(run.gas, 9);
    EXPECT_EQ(run.coins, 300) << "the first stage's pay-out";
    EXPECT_EQ(run.scene, "Menu");
    engine::DataFolder::SetPath(data_.Path());
    EXPECT_EQ(game::SerializationManager::ReadFileInt("stage01_starAmount", 0), 4 - run.position);
    EXPECT_TRUE(game::SerializationManager::ReadFileBool("stage02_unlocked", false));
}

TEST_F(UiScriptTest, SameScriptAndSeedMakeTheSameTrip) {
    const ScriptRun first = Run(Script("quick_race.txt"), 11);
    test_support::TempFolder other;
    PastTheTutorial(other);
    const ScriptRun second = RunIn(other, Script("quick_race.txt"), 11);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ASSERT_TRUE(first.raced && first.ended) << first.output;
    EXPECT_EQ(first.raceLine, second.raceLine);
    EXPECT_EQ(first.stateLine, second.stateLine);
}

// A folder that has never seen the game opens the menu under the first-run tutorial, which covers the
// quick-race button; --past-tutorial starts that folder as a player who has followed it.
TEST_F(UiScriptTest, PastTheTutorialAFreshFolderRacesTheQuickRaceScriptAsWritten) {
    const test_support::TempFolder fresh;
    const ScriptRun taught = RunIn(fresh, Script("quick_race.txt"), 1);
    EXPECT_EQ(taught.exitCode, 3) << "the tutorial's mask is over the button: " << taught.output;

    const test_support::TempFolder past;
    const ScriptRun run = RunIn(past, Script("quick_race.txt"), 1, "--past-tutorial");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced && run.ended) << run.output;
    EXPECT_EQ(run.car, "car_rookie") << "the starter car, not the tutorial's lent one";
    EXPECT_EQ(run.scene, "Menu");
}

// The race shows the panel of the scheme chosen in the options: a stored tilt choice races on the touch
// pads, the joystick puts no pads over the road.
TEST_F(UiScriptTest, TheRaceShowsThePadsForTiltAndTouchAndNoneForTheJoystick) {
    const ScriptRun tilt = Run(Script("tilt_scheme_race.txt"), 2);
    ASSERT_EQ(tilt.exitCode, 0) << tilt.output;
    EXPECT_TRUE(tilt.raced) << tilt.output;
    EXPECT_EQ(tilt.scene, "Menu");

    test_support::TempFolder other;
    PastTheTutorial(other);
    const std::string joystick = CONSENTED +
                                 "press OptionsButton\npress ControlSchemeButton\npress JoystickButton\n"
                                 "press ControlsCloseButton\npress BackButton\npress QuickRaceButton\n"
                                 "press PoleNoThanksButton\nawait GO\npress SteerLeftPad\n";
    const ScriptRun stick = RunIn(other, Write(joystick), 2);
    EXPECT_EQ(stick.exitCode, 3) << stick.output;
    EXPECT_NE(stick.output.find("no button named or reading 'SteerLeftPad'"), std::string::npos)
        << stick.output;
}

// A stage's race names the stage over the speed; the stage pop-up that also names it is gone by then.
TEST_F(UiScriptTest, AStagesRaceShowsTheStagesName) {
    const std::string toTheGrid = CONSENTED +
                                  "wait 1.5\npress VersionNotesCloseButton\npress SeasonButton\nwait 1\n"
                                  "press CloseButton\npress StageButton_stage01\npress PlayStageButton\n"
                                  "press PoleNoThanksButton\nawait GO\n";
    const ScriptRun run = Run(Write(toTheGrid + "expect Harbour Sprint\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "Harbour");

    test_support::TempFolder other;
    PastTheTutorial(other);
    const ScriptRun wrong = RunIn(other, Write(toTheGrid + "expect Canyon Run\n"), 1);
    EXPECT_EQ(wrong.exitCode, 3) << wrong.output;
}

// The ad manager's start-up message, raised as consent opens the menu, shows over the menu and goes after
// a few seconds.
TEST_F(UiScriptTest, TheAdvertsStartUpMessageShowsOverTheMenuForAFewSeconds) {
    const ScriptRun shown = Run(Write(CONSENTED + "expect Ready to race!\n"));
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    test_support::TempFolder other;
    PastTheTutorial(other);
    const ScriptRun later = RunIn(other, Write(CONSENTED + "wait 3\nexpect Ready to race!\n"), 1);
    EXPECT_EQ(later.exitCode, 3) << later.output;
}

TEST_F(UiScriptTest, PauseShowsThePausePanelAndResumeRacesOnToTheEnd) {
    const ScriptRun run = Run(Script("pause_and_resume.txt"), 3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.coins, (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.scene, "Menu");
}

// Without a pointer: arrows move the focus between the menu's buttons, Return presses, Escape declines
// the pole-position offer, and the results' continue button takes the focus when they come up.
TEST_F(UiScriptTest, KeyboardAloneRacesAQuickRaceAndComesBackToTheMenu) {
    const ScriptRun run = Run(Script("quick_race_by_keyboard.txt"), 7);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.coins, (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.scene, "Menu");
    // The focus as the keys moved it: on Done of the consent screen, on the menu's main button, down a
    // row (the season, under it), back up, then the offer's first button.
    EXPECT_NE(run.output.find("line 5: key Return\nfocus ConsentDoneButton"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("focus QuickRaceButton\nline 7: wait 1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 10: key Down\nfocus SeasonButton"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 11: key Up\nfocus QuickRaceButton"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("line 12: key Return\nfocus PoleVideoButton"), std::string::npos) << run.output;
}

TEST_F(UiScriptTest, EscapePausesTheRaceAndEscapeResumesIt) {
    const ScriptRun run = Run(Script("pause_by_escape.txt"), 3);
    // `drive` refuses a paused race, so reaching the end means the second Escape resumed it.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.scene, "Menu");
}

// The brake prompt is live only while its window is open; pressed at once it shows a good stop.
TEST_F(UiScriptTest, TheBrakePromptComesUpBeforeACornerAndAQuickPressIsAGoodStop) {
    const ScriptRun run = Run(Script("brake_zone.txt"), 7);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.scene, "Menu");
}

TEST_F(UiScriptTest, TheTouchZonesTutorialStopsTheFirstRaceAtItsHintsAndTheButtonSetsItGoing) {
    const ScriptRun run = Run(Script("control_tutorial.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.raceState, "Complete");
    EXPECT_EQ(run.scene, "Menu");
    // The computer drove from the second hint on: the tutorial's last hint is still the player's to see.
    EXPECT_FALSE(std::filesystem::exists(data_.File("NewControlTutorialPassed.dat"))) << run.output;
}

// The command line's language wins over the system's, both ways; a language the table lacks is refused.
TEST_F(UiScriptTest, LanguageOptionChoosesTheMenuTextsOverTheSystemLanguage) {
    const std::string spanishMenu = Write(CONSENTED + "expect CARRERA RÁPIDA\n");
    const ProcessRun spanish = RunProcess(
        RacerCommand(data_, "--headless --language es --ui-script '" + spanishMenu + "'") + " 2>&1");
    EXPECT_EQ(spanish.exitCode, 0) << spanish.output;

    test_support::TempFolder other;
    const std::string englishMenu = other.File("script.txt");
    std::ofstream(englishMenu) << CONSENTED + "expect QUICK RACE\n";
    const std::string onASpanishSystem = "env LC_ALL=es_ES.UTF-8 '" RACER_BINARY "' --data-dir '" +
                                         other.Path() + "' --headless --language en --ui-script '" +
                                         englishMenu + "' 2>&1";
    const ProcessRun english = RunProcess(onASpanishSystem);
    EXPECT_EQ(english.exitCode, 0) << english.output;

    const ProcessRun french =
        RunProcess(RacerCommand(data_, "--headless --language fr --frames 1") + " 2>&1");
    EXPECT_EQ(french.exitCode, 2);
    EXPECT_NE(french.output.find("--language needs en or es"), std::string::npos) << french.output;
}

// The news shows once per version and the rate-me panel is offered, every few races, until the player
// has rated once. Stars pressed by finger and by keyboard set their neighbours alike: Return on the
// fourth star rates four and opens the game's store page. The second run, on the same data, finds
// neither panel after as many races.
TEST_F(UiScriptTest, VersionNewsOnceAndRateMeUntilRated) {
    PastTheFirstRaces(data_);
    const ScriptRun rated = Run(Script("rate_me.txt"), 5);
    ASSERT_EQ(rated.exitCode, 0) << rated.output;
    EXPECT_EQ(rated.scene, "Menu");
    EXPECT_NE(rated.output.find("key Return\nfocus RateStar4\n"), std::string::npos) << rated.output;
    const std::string analytics = engine::FileIo::Read(data_.File("analytics.jsonl")).value_or("");
    EXPECT_NE(analytics.find(R"("event":"RateMe","params":{"action":"Rate 4"})"), std::string::npos)
        << analytics;
    EXPECT_NE(rated.output.find("OPEN https://play.google.com/store/apps/details?id=com.arcaderacer.game"),
              std::string::npos)
        << rated.output;
    const std::string prefs = engine::FileIo::Read(data_.File("prefs.json")).value_or("");
    EXPECT_NE(prefs.find(R"("RateValue")"), std::string::npos) << prefs;
    const std::string notesKey = "\"VersionNotes_" + engine::Device::AppVersion() + "\"";
    EXPECT_NE(prefs.find(notesKey), std::string::npos) << prefs;

    const ScriptRun again = Run(Script("rated_already.txt"), 6);
    EXPECT_EQ(again.exitCode, 3) << again.output;
    ASSERT_TRUE(again.raced) << again.output;
    EXPECT_NE(again.output.find("no button named or reading 'RateButton'"), std::string::npos)
        << again.output;
}

// A new player's first session, from a fresh folder: the tutorial's race without the pole-position
// offer, started once the card of the keyboard's controls is closed with Return; two more races; after
// none of the three an advert or a rating offer (the script presses the menu's main button straight
// after each, which fails under a pop-up); the version's news in the first menu after the tutorial.
TEST_F(UiScriptTest, ANewPlayersFirstThreeRacesEndWithoutAdvertOrRatingOfferAndTheNewsAfterTheTutorial) {
    test_support::TempFolder fresh;
    const ScriptRun run = RunIn(fresh, Script("first_session.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "Menu");
    std::size_t races = 0;
    for (std::size_t at = run.output.find("\nRACE "); at != std::string::npos;
         at = run.output.find("\nRACE ", at + 1))
        ++races;
    EXPECT_EQ(races, 3u) << run.output;
    const std::string analytics = engine::FileIo::Read(fresh.File("analytics.jsonl")).value_or("");
    EXPECT_EQ(analytics.find("Interstitial"), std::string::npos) << analytics;
    // The news came after the tutorial's last step, the season.
    const std::size_t season = run.output.find("press SeasonButton");
    const std::size_t news = run.output.find("expect Version");
    ASSERT_NE(news, std::string::npos) << run.output;
    EXPECT_LT(season, news);
}

// A race left from the pause menu is no moment to ask for a rating, even when the offer is due; the
// same trip finished at the results instead is offered it (the rate_me trip's fourth race).
TEST_F(UiScriptTest, NoRatingOfferAfterARaceLeftFromThePauseMenu) {
    PastTheFirstRaces(data_);
    const ScriptRun run = Run(Script("rate_not_after_pause.txt"), 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "MainMenu");
    EXPECT_EQ(run.output.find("Enjoying the race?"), std::string::npos) << run.output;
}

// The developer panel is reached only with --dev; its hack button pays at once.
TEST_F(UiScriptTest, TheDeveloperPanelNeedsTheDeveloperSwitch) {
    const std::string script = Write(CONSENTED + "press DevButton\npress DevHackButton\nwait 0.1\n");
    const std::string run = "--ui-script '" + script + "' 2>&1";
    const ProcessRun dev = RunProcess(RacerCommand(data_, "--headless --dev " + run));
    EXPECT_EQ(dev.exitCode, 0) << dev.output;
    EXPECT_NE(dev.output.find("STATE coins=1000 hardCoins=50 "), std::string::npos) << dev.output;

    test_support::TempFolder other;
    PastTheTutorial(other);
    const ProcessRun player = RunProcess(RacerCommand(other, "--headless " + run));
    EXPECT_EQ(player.exitCode, 3) << player.output;
    EXPECT_NE(player.output.find("no button named or reading 'DevButton'"), std::string::npos)
        << player.output;
}

// The hourly gift's wait keeps its start in the preference store only: the developer tools' deletion of
// the preferences half an hour into the wait starts it over from the hour, and the coins stay paid.
TEST_F(UiScriptTest, DeletingThePreferencesStartsTheGiftsWaitOver) {
    const ScriptRun run = RunIn(data_, Script("dev_delete_prefs_gift_clock.txt"), 1, "--dev");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.coins, 50) << "the gift's coins are in the save store";
}

// Steps that cannot be carried out stop the run with 3 and say what was there instead; lines that
// cannot be read stop it with 2 before anything runs.
TEST_F(UiScriptTest, FailingStepsAndUnreadableLinesStopTheRunAndSayWhy) {
    struct Case {
        const char* what;
        std::string script;
        int exitCode;
        std::vector<std::string> said;
        std::vector<std::string> notSaid;
    };
    const Case cases[] = {
        {"a button behind the pole-position offer's backdrop",
         CONSENTED + "press QuickRaceButton\npress QuickRaceButton\n",
         3,
         {"line 5", "Visible buttons", "PoleNoThanksButton \"NO THANKS",
          "QuickRaceButton \"QUICK RACE\"  (behind a pop-up)"},
         {"STATE"}},
        {"a button under an advert",
         CONSENTED + "press QuickRaceButton\npress PoleVideoButton\nwait 0.5\npress PoleNoThanksButton\n",
         3,
         {"AdSkipButton \"SKIP\"\n", "PoleNoThanksButton \"NO THANKS, RACE!\"  (behind a pop-up)"},
         {"STATE", "AdCloseButton"}},
        {"a button of another screen",
         CONSENTED + "press PauseButton\n",
         3,
         {"'PauseButton'", "QuickRaceButton \"QUICK RACE\"\n"},
         {"STATE"}},
        {"a text that is not on screen",
         CONSENTED + "expect PAUSED\n",
         3,
         {"contains 'PAUSED'", "\"QUICK RACE\""},
         {"STATE"}},
        {"driving without a race", CONSENTED + "drive\n", 3, {"no race is running"}, {"STATE"}},
        {"the pause button while paused",
         CONSENTED + "press QuickRaceButton\npress PoleNoThanksButton\nwait 8\npress PauseButton\npress "
                     "PauseButton\n",
         3,
         {"line 8", "ResumeButton \"RESUME\"", "MenuButton \"MENU\""},
         {"STATE"}},
        {"driving a paused race",
         CONSENTED + "press QuickRaceButton\npress PoleNoThanksButton\nwait 8\npress PauseButton\ndrive\n",
         3,
         {"the race is paused"},
         {"RACE position"}},
        {"an unknown command",
         "# warm-up\nwait 2\n\nhonk twice\npress QuickRaceButton\n",
         2,
         {"line 4: unknown command 'honk'"},
         {"line 2: wait"}},
        {"a wait without seconds", "wait soon\n", 2, {"line 1: wait needs seconds"}, {}},
        {"a clock moved back", "clock -60\n", 2, {"line 1: clock needs +SECONDS"}, {}},
        {"a wait of years", "wait 1\nwait 100000000\n", 2, {"line 2: wait needs seconds from 0 to 3600"}, {}},
        {"a wait past every number", "wait 1e300\n", 2, {"line 1: wait needs seconds from 0 to 3600"}, {}},
        {"a clock jump that would wrap the clock",
         "clock +1e30\n",
         2,
         {"line 1: clock needs +SECONDS from 0 to 31622400"},
         {}},
        {"a clock jump of a century",
         "clock +3153600000\n",
         2,
         {"line 1: clock needs +SECONDS from 0 to 31622400"},
         {}},
        {"a set without a value",
         "set AssistSlider\n",
         2,
         {"line 1: set needs a widget's name and a value"},
         {}},
        {"a slider behind the closed options",
         CONSENTED + "set AssistSlider 0.5\n",
         3,
         {"no slider or switch named 'AssistSlider'"},
         {"STATE"}},
        {"a slider set to a word",
         CONSENTED + "press OptionsButton\nset TiltSlider high\n",
         3,
         {"a slider takes a number, not 'high'"},
         {"STATE"}},
        {"a switch set to a number",
         CONSENTED + "press OptionsButton\nset ConsentButton 5\n",
         3,
         {"a switch takes on or off, not '5'"},
         {"STATE"}},
        {"a key the keyboard has not",
         "wait 1\nkey Honk\n",
         2,
         {"line 2: key needs Up, Down"},
         {"line 1: wait"}},
    };
    for (const Case& c : cases) {
        // Each from a fresh start: the consent screen first.
        test_support::TempFolder folder;
        PastTheTutorial(folder);
        const ScriptRun run = RunIn(folder, Write(c.script), 1);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output;
        for (const std::string& text : c.said)
            EXPECT_NE(run.output.find(text), std::string::npos) << c.what << ": missing '" << text << "' in\n"
                                                                << run.output;
        for (const std::string& text : c.notSaid)
            EXPECT_EQ(run.output.find(text), std::string::npos)
                << c.what << ": unexpected '" << text << "' in\n"
                << run.output;
    }
}

// A script must be a regular file: a named pipe would block the run for ever (deaf to SIGTERM while it
// waits for a writer), a folder or a device is no script.
TEST_F(UiScriptTest, AScriptThatIsNoRegularFileIsRefusedWithoutRunning) {
    for (test_support::WrongKind kind : test_support::ALL_WRONG_KINDS) {
        const std::string path = data_.File("not_a_script");
        ASSERT_TRUE(test_support::PutWrongKind(kind, path)) << test_support::Name(kind);
        const ScriptRun run = Run(path);
        EXPECT_EQ(run.exitCode, 2) << test_support::Name(kind) << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot read the script"), std::string::npos) << run.output;
        EXPECT_FALSE(run.ended) << test_support::Name(kind);
        test_support::RemoveWrongKind(path);
    }
}

// Music and effects switched off in the options stay off when the game is started again on the same data.
TEST_F(UiScriptTest, SoundSwitchedOffInTheOptionsIsStillOffAfterARestart) {
    const ScriptRun off = Run(Script("options_sound_off.txt"));
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_EQ(off.scene, "MainMenu");
    engine::DataFolder::SetPath(data_.Path());
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("music", true));
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("fx", true));

    // The restart reads both as off: one press of the music button turns it back on, effects stay off.
    const ScriptRun restarted = Run(Script("options_after_restart.txt"));
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_TRUE(game::SerializationManager::ReadFileBool("music", false));
    EXPECT_FALSE(game::SerializationManager::ReadFileBool("fx", true));
}

// Menu -> time trial -> three laps by the computer -> a ghost file; the second run races that ghost and
// ties it at the gates. Nothing is spent or paid, and no banner shows in the race.
TEST_F(UiScriptTest, ATimeTrialFromTheMenuLeavesAGhostThatTheNextRunRaces) {
    const ScriptRun run = Run(Script("time_trial.txt"), 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.coins, 0);
    EXPECT_EQ(run.px, 0);
    EXPECT_EQ(run.gas, 10);
    EXPECT_EQ(run.scene, "MainMenu");
    EXPECT_EQ(run.output.find("your ad here"), std::string::npos) << run.output;
    bool ghost = false;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path()))
        ghost |= entry.path().filename().string().rfind("ghost_", 0) == 0;
    EXPECT_TRUE(ghost);
}

// A trial left from the pause menu ends with it: the next quick race pays by place and the banner is back.
TEST_F(UiScriptTest, ATimeTrialLeftByThePauseMenuLeavesTheNextQuickRaceAnOrdinaryOne) {
    const ScriptRun run = Run(Script("time_trial_left_by_pause.txt"), 2);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    ASSERT_GE(run.position, 1);
    EXPECT_EQ(run.coins, (9 - run.position) * 50) << run.raceLine;
}

TEST_F(UiScriptTest, TheTimeTrialIsReachedByKeyboard) {
    const ScriptRun run = Run(Script("time_trial_by_keyboard.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("focus TimeTrialButton"), std::string::npos) << run.output;
    EXPECT_EQ(run.scene, "Airfield") << "the first track, as none has been raced on this save";
}

// With three stages open the keys start on the third, the one to race next, and two presses of Return
// race it from its pop-up.
TEST_F(UiScriptTest, TheSeasonByKeyboardStartsOnTheLatestOpenStageAndReturnRacesIt) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("stage02_unlocked", true);
    game::SerializationManager::SaveFile("stage03_unlocked", true);
    const ScriptRun run = Run(Script("season_by_keyboard.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("key Down\nfocus StageButton_stage03"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("focus PlayStageButton"), std::string::npos) << run.output;
    EXPECT_EQ(run.gas, 9) << "the stage was raced";
    EXPECT_EQ(run.scene, "Forest");
}

// The tutorial's gem card opens beside the buy button its mask leaves free: Return answers the card first,
// then buys, so a keyboard player reads what the gems are for before spending them.
TEST_F(UiScriptTest, TheTutorialGarageByKeyboardReadsTheCardBeforeBuying) {
    test_support::TempFolder fresh;
    const ScriptRun run = RunIn(fresh, Script("tutorial_garage_by_keyboard.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("line 21: key Return\nfocus BuyHardCoinsButton"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("STATE coins=300 hardCoins=0 "), std::string::npos) << "bought with the gift";
    EXPECT_EQ(run.car, "car_hatch");
}

// The keys start on the arrow to the next car, and an upgrade's pop-up on its main action: two presses
// of Return start an upgrade and pay for it.
TEST_F(UiScriptTest, TheGarageByKeyboardStartsOnTheCarsAndAnUpgradesPopUpOnItsStart) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("coins", 1000);
    const ScriptRun run = Run(Script("garage_by_keyboard.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("key Right\nfocus NextCarButton"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("key Return\nfocus StartUpgradeButton"), std::string::npos) << run.output;
    EXPECT_LT(run.coins, 1000) << "the upgrade was paid for";
    EXPECT_EQ(run.car, "car_rookie") << "looking at a car selects nothing";
    EXPECT_EQ(run.scene, "MainMenu");
}

// Switched by keyboard, the language is switched back by the next Return: the rebuilt options keep the
// focus on the language button instead of the music switch at their top-left.
TEST_F(UiScriptTest, TheLanguageSwitchedByKeyboardKeepsTheFocusForTheWayBack) {
    const ScriptRun run = Run(Script("options_language_by_keyboard.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::size_t back = run.output.find("line 14: key Return");
    ASSERT_NE(back, std::string::npos) << run.output;
    const std::size_t focus = run.output.find("focus ", back);
    EXPECT_EQ(run.output.compare(focus, 20, "focus LanguageButton"), 0) << run.output;
    EXPECT_EQ(run.output.find("focus MusicButton", run.output.find("line 11")), std::string::npos)
        << "the music switch never took the focus after the switch\n" << run.output;
}

TEST_F(UiScriptTest, TheGhostCarSwitchIsKeptInTheSave) {
    const ScriptRun run = Run(Script("options_ghost_off.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::DataFolder::SetPath(data_.Path());
    EXPECT_FALSE(game::SerializationManager::ReadFileBool(game::TimeTrial::SHOW_GHOST_KEY, true));
}

TEST_F(UiScriptTest, EscapeLeavesTheGarageAndTheSeason) {
    const ScriptRun run = Run(Script("back_by_escape.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "MainMenu");
}

// Switching the language reloads the menu's texts without sending the player out of the options.
TEST_F(UiScriptTest, TheLanguageSwitchedInTheOptionsKeepsTheOptionsOpen) {
    const ScriptRun run = Run(Script("options_language.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "MainMenu");
}

// Sliders move and switches flip as under a finger, and the options keep what they were set to.
TEST_F(UiScriptTest, SetMovesTheOptionsSlidersAndTheirValuesAreKept) {
    const ScriptRun run = Run(Write(
        CONSENTED + "press OptionsButton\nset AssistSlider 0.6\nset TiltSlider 1.5\npress BackButton\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    engine::DataFolder::SetPath(data_.Path());
    for (const auto& [key, value] :
         {std::pair{"NewSensitivity", 0.6f}, std::pair{"NewTiltSensitivity", 1.5f}}) {
        const game::SavedObject stored = game::SerializationManager::ReadFileObject(key, game::SavedObject{});
        const float* number = std::get_if<float>(&stored);
        ASSERT_NE(number, nullptr) << key;
        EXPECT_FLOAT_EQ(*number, value) << key;
    }
}

// The garage end to end: a car bought with coins and selected, a speed upgrade waited out on the wall
// clock, and the race after it run with the upgraded top speed.
TEST_F(UiScriptTest, GarageBuysSelectsAndUpgradesACarThatThenRacesFaster) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("coins", 5000);
    game::SerializationManager::SaveFile("playerLevel", 10);

    const ScriptRun run = Run(Script("garage_upgrade.txt"), 5);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.car, "car_hatch");

    engine::DataFolder::SetPath(data_.Path());
    using game::SerializationManager;
    EXPECT_TRUE(SerializationManager::ReadFileBool("unlocked_car_hatch", false));
    EXPECT_TRUE(SerializationManager::ReadFileBool("selected_car_hatch", false));
    EXPECT_FALSE(SerializationManager::ReadFileBool("selected_car_rookie", true));
    EXPECT_EQ(SerializationManager::ReadFileString("CurrentCar", ""), "car_hatch");
    EXPECT_EQ(SerializationManager::ReadFileInt("speedUpgrade_car_hatch", 0), 1);
    EXPECT_EQ(SerializationManager::ReadFileString("upgradeCarId", "x"), "") << "no upgrade left running";
    // The Hatch's 1500 and the first speed level's 50, then the quick race's pay-out.
    EXPECT_EQ(run.coins, 5000 - 1500 - 50 + (9 - run.position) * 50) << run.raceLine;
    // Base 140 km/h; the level's 50 points add a quarter of themselves.
    EXPECT_NE(run.output.find("top speed 152 km/h with its speed statistic"), std::string::npos) << run.output;
}

TEST_F(UiScriptTest, ClockStepMovesTheWallClockTheGameReads) {
    // The quick-race launch stamps its analytics events with the device's clock.
    const std::int64_t before = engine::Device::Now().ToSeconds();
    const ScriptRun run =
        Run(Write(CONSENTED + "clock +90000\npress QuickRaceButton\npress PoleNoThanksButton\nwait 1\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream analytics(data_.File("analytics.jsonl"));
    std::string line;
    ASSERT_TRUE(std::getline(analytics, line)) << "no analytics event was sent";
    static const std::regex TIME(R"re("time":"([^"]+)")re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, TIME)) << line;
    engine::DateTime stamped;
    ASSERT_TRUE(engine::DateTime::Parse(match[1].str(), stamped)) << line;
    const std::int64_t moved = stamped.ToSeconds() - before;
    EXPECT_GE(moved, 90000) << line;
    EXPECT_LT(moved, 90000 + 3600) << "the run itself takes seconds, not an hour: " << line;
}

}  // namespace

namespace {

// A player of this level races the hard field: two rivals at 1.3 times the player's top speed, the
// others from 0.9 times up, which a starter car cannot beat on the long last stages.
constexpr int VETERAN_LEVEL = 10;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string ScriptText(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The results show what the stage paid: nothing without a star, and then nothing to double.
TEST_F(UiScriptTest, AStageWithoutAStarShowsNothingPaysNothingAndOffersNoDoubling) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("stage12_unlocked", true);
    game::SerializationManager::SaveFile("playerLevel", VETERAN_LEVEL);
    const ScriptRun run = Run(Script("stage_without_a_star.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced && run.ended) << run.output;
    ASSERT_GT(run.position, 3) << "the last stage's hard field is meant to leave the starter car behind";
    EXPECT_EQ(run.coins, 0);
    EXPECT_EQ(run.px, 0);
    EXPECT_EQ(run.gas, 9);

    test_support::TempFolder again;
    PastTheTutorial(again);
    engine::DataFolder::SetPath(again.Path());
    game::SerializationManager::SaveFile("stage12_unlocked", true);
    game::SerializationManager::SaveFile("playerLevel", VETERAN_LEVEL);
    const std::string path = again.File("script.txt");
    std::ofstream(path) << ScriptText(Script("stage_without_a_star.txt")) << "press DoubleRewardButton\n";
    const ScriptRun doubling = RunIn(again, path, 1);
    EXPECT_EQ(doubling.exitCode, 3) << doubling.output;
    EXPECT_NE(doubling.output.find("press DoubleRewardButton"), std::string::npos) << doubling.output;
}

TEST_F(UiScriptTest, ADoublingVideoAfterAWonStageAddsWhatTheStagePaid) {
    const ScriptRun run = Run(Script("double_after_a_stage.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_LE(run.position, 3) << run.output;
    EXPECT_EQ(run.coins, 2 * 300) << "the first stage's 300 and the video's 300";
}

TEST_F(UiScriptTest, NextStageOnAWonStagesResultsStartsTheNextStageForOneGas) {
    const ScriptRun run = Run(Script("next_stage.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_LE(run.position, 3) << run.output;
    EXPECT_EQ(run.gas, 8) << "one gas for each stage";
    EXPECT_EQ(run.scene, "Canyon");
}

TEST_F(UiScriptTest, RestartFromThePauseIsFreeInAQuickRaceAndCostsAStageOneGas) {
    const ScriptRun quick = Run(Script("pause_restart.txt"), 3);
    ASSERT_EQ(quick.exitCode, 0) << quick.output;
    EXPECT_EQ(quick.gas, 10);
    EXPECT_EQ(quick.scene, "Harbour");
    EXPECT_EQ(Count(quick.output, "Scene 'Harbour' loaded"), 2) << "the race and its restart";

    test_support::TempFolder stage;
    PastTheTutorial(stage);
    const ScriptRun restarted = RunIn(stage, Script("stage_restart.txt"), 3);
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_EQ(restarted.gas, 8) << "Play and the restart";
    EXPECT_EQ(restarted.scene, "Harbour");
    EXPECT_EQ(Count(restarted.output, "Scene 'Harbour' loaded"), 2) << "the race and its restart";
}

TEST_F(UiScriptTest, RetryOnAKnockedOutStageCostsOneGasLikePlay) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("stage08_unlocked", true);
    game::SerializationManager::SaveFile("playerLevel", VETERAN_LEVEL);
    const ScriptRun run = Run(Script("stage_retry.txt"), 1);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.raceState, "KnockedOut");
    EXPECT_EQ(run.gas, 8) << "Play and the retry";
    EXPECT_EQ(Count(run.output, "Scene 'Airfield' loaded"), 2) << "the race and its retry";
}

// With the tank empty a restart opens the gas pop-up over the pause and the race stays as it is.
TEST_F(UiScriptTest, RestartingAStageWithAnEmptyTankOpensTheGasPopUp) {
    engine::DataFolder::SetPath(data_.Path());
    game::SerializationManager::SaveFile("gasAmount", 1);
    const ScriptRun run = Run(Write(ScriptText(Script("stage_restart.txt")) + "expect Out of gas\n" +
                                    "press GasPopUpCloseButton\nexpect PAUSED\n"),
                              3);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.gas, 0) << "the last gas paid for Play, the restart found none";
    EXPECT_EQ(Count(run.output, "Scene 'Harbour' loaded"), 1) << "no restart without gas";
}

}  // namespace

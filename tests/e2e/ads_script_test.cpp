// Adverts and consent on the way through the screens: the consent screen of a first start, the
// pole-position and doubling videos, and the power boost, played by UI scripts.

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/script_fixture.h"

namespace {

std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(UiScriptTest, AFirstStartAsksForConsentAndALaterStartGoesStraightToTheMenu) {
    const ScriptRun first = Run(Script("consent_first_start.txt"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.scene, "MainMenu");
    EXPECT_NE(FileText(data_.File("consent.json")).find("granted"), std::string::npos);

    // The answer is kept: no consent screen, and the menu after the ad manager's one-second wait.
    const ScriptRun early = Run(Write("wait 0.5\nexpect QUICK RACE\n"));
    EXPECT_EQ(early.exitCode, 3) << early.output;
    const ScriptRun second = Run(Write("wait 1.2\nexpect QUICK RACE\n"));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.scene, "MainMenu");
    const ScriptRun asked = Run(Write("wait 0.9\npress ConsentDoneButton\n"));
    EXPECT_EQ(asked.exitCode, 3) << "the consent screen showed again\n" << asked.output;
}

TEST_F(UiScriptTest, DoneWithTheBoxClearedRevokesConsentAndStillOpensTheMenu) {
    const ScriptRun run = Run(Write(
        "wait 1.5\npress ConsentAgeToggle\nexpect No\npress ConsentDoneButton\nwait 1\nexpect QUICK RACE\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(FileText(data_.File("consent.json")).find("revoked"), std::string::npos);
}

// The package dialog's answer is the package's global consent; the advertising module's own answer is
// the start-up screen's and the options', so a later start asks that screen's question again.
TEST_F(UiScriptTest, TheConsentScreenOffersThePackageDialogWhoseDoneOpensTheMenu) {
    const ScriptRun run = Run(Script("consent_package_dialog.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.scene, "MainMenu");
    const std::string consent = FileText(data_.File("consent.json"));
    EXPECT_NE(consent.find(R"("global": "granted")"), std::string::npos) << consent;
    EXPECT_EQ(consent.find("dataPrivacy"), std::string::npos) << consent;
    EXPECT_NE(FileText(data_.File("analytics.jsonl"))
                  .find(R"("event":"Consent","params":{"action":"Package Dialog"})"),
              std::string::npos);
    const ScriptRun later =
        Run(Write("wait 1.5\nexpect Quenderlyn\npress ConsentDoneButton\nwait 1\nexpect QUICK RACE\n"));
    EXPECT_EQ(later.exitCode, 0) << later.output;
}

// Two videos and the gift from the free-coins panel: 200 + 200 + 50, then a third video from the gift's
// result pop-up; each video is the panel's own offer, not the coins pop-up's.
TEST_F(UiScriptTest, TheFreeCoinsPanelOffersAnotherVideoAfterEachReward) {
    const ScriptRun run = Run(Script("free_coins_videos.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.coins, 3 * 200 + 50) << run.stateLine;
    const std::string events = FileText(data_.File("analytics.jsonl"));
    std::size_t freeCoins = 0;
    for (std::size_t at = 0; (at = events.find(R"("action":"Free Coins")", at)) != std::string::npos; ++at)
        ++freeCoins;
    EXPECT_EQ(freeCoins, 3u) << events;
    EXPECT_EQ(events.find("More Coins"), std::string::npos) << events;
    EXPECT_NE(events.find(R"("event":"Shop","params":{"action":"Free Coins Panel"})"), std::string::npos)
        << events;
}

// Watched to the end the video puts the player's car on the pole; skipped it grants nothing, and the
// offer declined starts the player from the back of the eight-car grid.
TEST_F(UiScriptTest, ThePoleVideoWatchedStartsFirstAndSkippedGrantsNothing) {
    const struct {
        const char* script;
        int grid;
        const char* videoEnd;  // the ad manager's analytics action for how the video ended
    } cases[] = {{"pole_video_watched.txt", 1, "Rewarded Ad Completed"},
                 {"pole_video_skipped.txt", 8, "Rewarded Ad Skipped"}};
    for (const auto& c : cases) {
        test_support::TempFolder folder;
        PastTheTutorial(folder);
        const ScriptRun run = RunIn(folder, Script(c.script), 5);
        ASSERT_EQ(run.exitCode, 0) << c.script << "\n" << run.output;
        ASSERT_TRUE(run.raced) << run.output;
        EXPECT_EQ(run.grid, c.grid) << c.script << ": " << run.raceLine;
        EXPECT_EQ(run.coins, (9 - run.position) * 50) << c.script << ": the video pays no coins";
        const std::string events = FileText(folder.File("analytics.jsonl"));
        EXPECT_NE(events.find(R"("event":"VideoReward","params":{"action":"PolePosition"})"),
                  std::string::npos)
            << c.script << "\n"
            << events;
        EXPECT_NE(events.find(c.videoEnd), std::string::npos) << c.script << "\n" << events;
    }
}

TEST_F(UiScriptTest, DoublingTheCoinsOncePaysThemAgain) {
    const ScriptRun run =
        Run(Write(CONSENTED + "press QuickRaceButton\npress PoleNoThanksButton\ndrive\n"
                              "press DoubleRewardButton\nwait 16\npress ContinueButton\nwait 1\n"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    EXPECT_EQ(run.coins, 2 * (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.scene, "Menu");
}

TEST_F(UiScriptTest, TwoVideosOnEachDoublingOfferPayFourTimesOverAndOpenTheMenu) {
    const ScriptRun run = Run(Script("double_rewards.txt"), 2);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.raced) << run.output;
    // The race's pay, then once more and twice more.
    EXPECT_EQ(run.coins, 4 * (9 - run.position) * 50) << run.raceLine;
    EXPECT_EQ(run.scene, "Menu");
}

TEST_F(UiScriptTest, ThePowerBoostVideoOnTheGridIsConfirmedAndGoneOnceTheRaceStarts) {
    const ScriptRun run =
        Run(Write(CONSENTED + "press QuickRaceButton\npress PoleNoThanksButton\nwait 1\n"
                              "expect POWER BOOST\npress StatRewardButton\nwait 16\nexpect BOOST ON\n"
                              "expect SPEED\nwait 6\npress StatRewardButton\n"));
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("line 11: expect SPEED"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stopped at line 13"), std::string::npos)
        << "the offer outlived the countdown\n"
        << run.output;
    const std::string events = FileText(data_.File("analytics.jsonl"));
    EXPECT_NE(events.find(R"("action":"Power Boost","label":"SPEED")"), std::string::npos) << events;
}

// Back from the results the menu opens under an interstitial (the race has run past the gate's first
// interval, and the player past the first races); AdCloseButton takes it away and the menu answers again.
TEST_F(UiScriptTest, TheMenuAfterARaceOpensUnderAnInterstitialThatCloses) {
    PastTheFirstRaces(data_);
    const ScriptRun run = Run(Script("interstitial_after_race.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string events = FileText(data_.File("analytics.jsonl"));
    EXPECT_NE(events.find("Interstitial Ad Completed"), std::string::npos) << events;
}

// The advert test panel is a developer's: with --dev F9 opens it, without it F9 does nothing.
TEST_F(UiScriptTest, TheAdvertTestPanelOpensOnF9OnlyInADeveloperRun) {
    const std::string script = Script("dev_advert_panel.txt");
    const ProcessRun dev =
        RunProcess(RacerCommand(data_, "--headless --dev --ui-script '" + script + "'") + " 2>&1");
    ASSERT_EQ(dev.exitCode, 0) << dev.output;
    const std::string events = FileText(data_.File("analytics.jsonl"));
    EXPECT_NE(events.find("Rewarded Ad Completed"), std::string::npos) << events;
    EXPECT_NE(events.find("Interstitial Ad Completed"), std::string::npos) << events;

    test_support::TempFolder playerFolder;
    PastTheTutorial(playerFolder);
    const ScriptRun player = RunIn(playerFolder, script, 1);
    EXPECT_EQ(player.exitCode, 3) << player.output;
    EXPECT_NE(player.output.find("stopped at line 7: expect ADVERT TEST"), std::string::npos)
        << player.output;
}

}  // namespace

/*
 * Checks the player's balances, experience and levels, and what the end of a race awards. The
 * functions under test are static and keep their numbers as files in the test's data folder, so a
 * test can set a starting state with SaveFile, which raises no wallet event, and then act through
 * the setters, Pay, EndGame or EndQuickRace. Listen copies the raised events into the fixture's
 * vectors, where both their order and the values visible at that moment are compared. Races need a
 * stage list and a launch through StageManager before EndGame has a stage to record.
 */
#include "game/progression/gui_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentences_reader.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "game/progression/serialization_manager.h"
#include "game/progression/stage_manager.h"
#include "progression/progression_fixture.h"

using game::GuiManager;
using game::SerializationManager;
using game::StageManager;

namespace {

// The level-up sentences' texts in a small table: sentence k reads "L<k>".
std::string LevelTable() {
    std::string table;
    // The bound is inclusive, so the last level-up sentence has its own row too.
    for (int k = 0; k <= GuiManager::LAST_LEVEL_UP_SENTENCE; ++k)
        table += "S" + std::to_string(k) + "|L" + std::to_string(k) + "\n";
    return table;
}

class GuiManagerTest : public testsupport::ProgressionTest {
protected:
    void SetUp() override {
        // The base set-up clears the static state first. The sentence reader goes into the scene
        // that is active after both resets, ready for the level-up messages.
        ProgressionTest::SetUp();
        engine::EngineLoop::Reset();
        engine::SceneManager::Active()
            .CreateObject("SentencesReader")
            .AddComponent<game::SentencesReader>()
            .LoadFromText(LevelTable());
    }
    void TearDown() override {
        engine::EngineLoop::Reset();
        ProgressionTest::TearDown();
    }

    // Records every wallet event in the order raised.
    void Listen() {
        GuiManager::OnChangeCoins.Add(this, [this] { events.push_back("coins"); });
        GuiManager::OnChangeHardCoins.Add(this, [this] { events.push_back("hardCoins"); });
        GuiManager::OnChangeGas.Add(this, [this] { events.push_back("gas"); });
        // The level and experience listeners read the value back inside the callback, so an entry
        // such as "px 140" proves what a widget would read at that very moment, not what is stored
        // once everything is over.
        GuiManager::OnChangePlayerLevel.Add(this, [this] {
            events.push_back("level " + std::to_string(GuiManager::GetPlayerLevel()));
        });
        GuiManager::OnChangePlayerPx.Add(this, [this] {
            events.push_back("px " + std::to_string(GuiManager::GetPlayerPx()));
        });
        game::MsgManager::OnLevelUpMsg.Add(this,
                                           [this](const std::string& text) { messages.push_back(text); });
        GuiManager::OnEndGame.Add(this, [this](int pos, int stars) { endGames.push_back({pos, stars}); });
    }
    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::vector<std::pair<int, int>> endGames;
};

TEST_F(GuiManagerTest, FreshInstallationBalances) {
    EXPECT_EQ(GuiManager::GetCoins(), 0);
    EXPECT_EQ(GuiManager::GetHardCoins(), 0);
    EXPECT_EQ(GuiManager::GetGasAmount(), 10);
    EXPECT_EQ(GuiManager::GetPlayerLevel(), 1);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 0);
    // Reading the defaults must not write them: the folder stays empty until something is saved.
    EXPECT_TRUE(folder.Files().empty());
}

TEST_F(GuiManagerTest, SettersStoreThenAnnounce) {
    Listen();
    std::vector<int> seenInListener;
    // Reads the balance from inside the event. Seeing 40 there, and just once, proves that the
    // value is stored before the announcement.
    GuiManager::OnChangeCoins.Add(&seenInListener, [&] { seenInListener.push_back(GuiManager::GetCoins()); });
    GuiManager::SetCoins(40);
    GuiManager::SetHardCoins(7);
    GuiManager::SetGasAmount(25);
    EXPECT_EQ(GuiManager::GetCoins(), 40);
    EXPECT_EQ(folder.Content("coins.dat"), "40");
    EXPECT_EQ(GuiManager::GetHardCoins(), 7);
    EXPECT_EQ(GuiManager::GetGasAmount(), 25);
    EXPECT_EQ(seenInListener, std::vector<int>{40});
    EXPECT_EQ(events, (std::vector<std::string>{"coins", "hardCoins", "gas"}));
}

// Out of range, whether given to a setter or found in a file, is put back in range with a log line.
TEST_F(GuiManagerTest, EveryStoredNumberIsKeptInItsRange) {
    // One row for each stored number: a value under the range with the limit it is raised to, and
    // a value over the range with the limit it is lowered to.
    struct Case {
        const char* key;
        int (*get)();
        void (*set)(int);
        int below;
        int lowest;
        int above;
        int highest;
    };
    const Case cases[] = {
        {"coins", GuiManager::GetCoins, GuiManager::SetCoins, -40, 0, INT32_MAX, GuiManager::MAX_BALANCE},
        {"hardCoins", GuiManager::GetHardCoins, GuiManager::SetHardCoins, INT32_MIN, 0, INT32_MAX,
         GuiManager::MAX_BALANCE},
        {"gasAmount", GuiManager::GetGasAmount, GuiManager::SetGasAmount, -1, 0, INT32_MAX,
         GuiManager::MAX_BALANCE},
        {"playerLevel", GuiManager::GetPlayerLevel, GuiManager::SetPlayerLevel, 0, 1, INT32_MAX,
         GuiManager::MAX_LEVEL},
        {"playerPx", GuiManager::GetPlayerPx, GuiManager::SetPlayerPx, -3, 0, INT32_MAX,
         GuiManager::MAX_BALANCE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string key = c.key;
        for (auto [given, kept] : {std::pair{c.below, c.lowest}, std::pair{c.above, c.highest}}) {
            // At the top level no experience is spent on levels. Otherwise the playerPx row,
            // lifted to MAX_BALANCE, would turn into level-ups and not read back as the kept
            // number.
            SerializationManager::SaveFile("playerLevel", GuiManager::MAX_LEVEL);  // no level-up either way
            engine::LogCapture log;
            c.set(given);
            EXPECT_EQ(c.get(), kept);
            EXPECT_EQ(log.Count("outside"), 1);
            // SaveFile knows nothing of the range, so the bad number really reaches the file and
            // the getter has to deal with it.
            SerializationManager::SaveFile(key, given);  // a hand-edited file
            log.Clear();
            EXPECT_EQ(c.get(), kept);
            // The first read has written the corrected number back, so this second read finds
            // nothing to report.
            EXPECT_EQ(c.get(), kept);
            EXPECT_EQ(log.Count("outside"), 1) << "stored back in range, so said once";
            EXPECT_EQ(folder.Content(key + ".dat"), std::to_string(kept));
        }
    }
}

// A level far out of range used to spin the level-up check for ever, two writes per turn.
TEST_F(GuiManagerTest, LevelUpEndsWhateverTheStoredLevelAndExperience) {
    // Levels above the range, far below it and just below it. The last pair also holds too much
    // experience.
    const std::pair<int, int> stored[] = {{INT32_MAX, 100}, {INT32_MIN, 100}, {-7, INT32_MAX}};
    for (auto [level, px] : stored) {
        SCOPED_TRACE("level " + std::to_string(level) + ", px " + std::to_string(px));
        SerializationManager::SaveFile("playerLevel", level);
        SerializationManager::SaveFile("playerPx", px);
        // The getter has already brought the stored experience into range, so adding 200 can't
        // overflow: at most 999999999 + 200, well inside an int.
        GuiManager::SetPlayerPx(GuiManager::GetPlayerPx() + 200);
        EXPECT_GE(GuiManager::GetPlayerLevel(), 1);
        EXPECT_LE(GuiManager::GetPlayerLevel(), GuiManager::MAX_LEVEL);
        EXPECT_GE(GuiManager::GetPlayerPx(), 0);
        // Below the top level the experience left must be less than the next level costs. At the
        // top there is no next level, so experience may pile up and only the range limits it.
        if (GuiManager::GetPlayerLevel() < GuiManager::MAX_LEVEL) {
            EXPECT_LT(GuiManager::GetPlayerPx(), GuiManager::CalculateRequirePx());
        }
    }
}

TEST_F(GuiManagerTest, PayNearTheTopNeverWraps) {
    Listen();
    // With 10 left below the cap, adding INT32_MAX in 32 bits would overflow. The sum has to stop
    // at MAX_BALANCE.
    SerializationManager::SaveFile("coins", GuiManager::MAX_BALANCE - 10);
    // The top level keeps the whole experience gain in place, which is why the events below hold
    // no level.
    SerializationManager::SaveFile("playerLevel", GuiManager::MAX_LEVEL);
    GuiManager::Pay(INT32_MAX, INT32_MAX);
    EXPECT_EQ(GuiManager::GetCoins(), GuiManager::MAX_BALANCE);
    EXPECT_EQ(GuiManager::GetPlayerPx(), GuiManager::MAX_BALANCE);
    EXPECT_EQ(events, (std::vector<std::string>{"coins", "px 999999999"}));
}

TEST_F(GuiManagerTest, PayAddsBothThenLevelsUp) {
    Listen();
    SerializationManager::SaveFile("coins", 20);
    // 20 + 300 gives 320 coins. The 200 experience pays 60 for level 2 and leaves 140, short of
    // the 143 that level 3 costs.
    GuiManager::Pay(300, 200);
    EXPECT_EQ(GuiManager::GetCoins(), 320);
    // The level-up is saved with the pay-out: no widget ever sees the bar overfull at 200.
    EXPECT_EQ(events, (std::vector<std::string>{"coins", "level 2", "px 140"}));
    EXPECT_EQ(messages.size(), 1u);
    // A journal still there would mean that the joint save of coins, level and experience had not
    // been completed.
    EXPECT_FALSE(engine::FileIo::Exists(folder.File(".journal")));
}

TEST_F(GuiManagerTest, RequiredExperienceTable) {
    // Each pair is a level and the experience it costs to reach it from the level before. Level 1
    // and anything lower cost nothing.
    const std::pair<int, int> table[] = {{1, 0},     {2, 60},     {3, 143},    {4, 241},   {5, 349}, {6, 467},
                                         {10, 1000}, {15, 1764}, {20, 2602}, {30, 4431}, {0, 0},   {-3, 0}};
    for (auto [level, px] : table) EXPECT_EQ(GuiManager::CalculateRequirePx(level), px) << "level " << level;
    SerializationManager::SaveFile("playerLevel", 4);
    // Without an argument the cost is that of the next level: at level 4 it is the 349 listed for
    // level 5.
    EXPECT_EQ(GuiManager::CalculateRequirePx(), 349);
}

TEST_F(GuiManagerTest, GainBelowRequirementOnlyStoresExperience) {
    Listen();
    // One point short of the 60 that level 2 costs.
    GuiManager::SetPlayerPx(59);
    EXPECT_EQ(GuiManager::GetPlayerLevel(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"px 59"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(GuiManagerTest, GainOf200GivesLevel2With140) {
    Listen();
    GuiManager::SetPlayerPx(GuiManager::GetPlayerPx() + 200);
    EXPECT_EQ(GuiManager::GetPlayerLevel(), 2);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 140);
    // The experience left is announced after the new level, so it is read against level 3's need.
    EXPECT_EQ(events, (std::vector<std::string>{"level 2", "px 140"}));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(GuiManagerTest, GainOf300GivesLevel3With97AndTwoMessages) {
    Listen();
    // 300 - 60 = 240 reaches level 2, and 240 - 143 = 97 reaches level 3, where 97 is below the
    // 241 for level 4. The level event is raised once for the whole climb, but each level gained
    // has its own message.
    GuiManager::SetPlayerPx(300);
    EXPECT_EQ(GuiManager::GetPlayerLevel(), 3);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 97);
    EXPECT_EQ(events, (std::vector<std::string>{"level 3", "px 97"}));
    ASSERT_EQ(messages.size(), 2u);
}

TEST_F(GuiManagerTest, LevelUpMessagesCoverAllEightSentences) {
    Listen();
    for (int i = 0; i < 200; ++i) {
        // Back to level 1, so that 60 experience buys level 2 again and draws another sentence.
        // With 200 draws from eight sentences and a seeded generator, all of them turn up.
        SerializationManager::SaveFile("playerLevel", 1);
        GuiManager::SetPlayerPx(60);
    }
    // unique drops only neighbouring duplicates, so the messages are sorted first.
    std::sort(messages.begin(), messages.end());
    messages.erase(std::unique(messages.begin(), messages.end()), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"L39", "L40", "L41", "L42", "L43", "L44", "L45", "L46"}));
}

TEST_F(GuiManagerTest, EndGameStarsFromTargets) {
    struct Case {
        std::vector<int> targets;
        int pos;
        int stars;
    };
    // Three stars, less one for each target that the finishing place exceeds. Place 4 against 2,
    // 4, 6 exceeds only the 2 and earns two stars. A target that isn't listed costs nothing, so
    // place 3 against the single target 1 still earns two, and an empty list gives three.
    const Case cases[] = {{{1, 2, 3}, 1, 3}, {{1, 2, 3}, 2, 2}, {{1, 2, 3}, 3, 1}, {{1, 2, 3}, 4, 0},
                          {{1}, 3, 2},       {{2, 4, 6}, 4, 2}, {{}, 5, 3},        {{1, 1, 1}, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pos " + std::to_string(c.pos));
        GuiManager::SetStages(MakeStages(2));
        // MakeStages created the stage as a non-const object, so writing through the cast is
        // allowed. The targets must be in place before the race ends, as the stars are worked out
        // from them.
        game::StageInfo& stage = *const_cast<game::StageInfo*>(GuiManager::Stages()[0].get());
        stage.targets = c.targets;
        StageManager::LevelSetup(stage);
        // EndGame records one result per race, so a flag left set would silence this round.
        GuiManager::isFinished = false;
        endGames.clear();
        Listen();
        GuiManager::EndGame(c.pos);
        EXPECT_EQ(endGames, (std::vector<std::pair<int, int>>{{c.pos, c.stars}}));
        GuiManager::Reset();
    }
}

TEST_F(GuiManagerTest, EndGameRecordsOncePerRaceAndReopensSeason) {
    // A reward of 10 experience stays below the 60 for level 2, so no level-up interferes.
    GuiManager::SetStages(MakeStages(3, 100, 10));
    StageManager::LevelSetup(*GuiManager::Stages()[1]);
    Listen();
    GuiManager::EndGame(2);
    // A second finish of the same race is ignored, even with a better place: no third star, no
    // second 100 coins and no second event.
    GuiManager::EndGame(1);
    EXPECT_EQ(endGames, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ(GuiManager::Stages()[1]->GetStarAmount(), 2);
    EXPECT_EQ(GuiManager::GetCoins(), 100);
    EXPECT_TRUE(game::StageManager::reOpenSeason);
}

TEST_F(GuiManagerTest, EndGameWithoutLaunchRecordsNothing) {
    GuiManager::SetStages(MakeStages(3));
    Listen();
    engine::LogCapture log;
    // The place is still announced, with no stars, so listeners hear of the end although no stage
    // can be credited.
    GuiManager::EndGame(1);
    EXPECT_EQ(endGames, (std::vector<std::pair<int, int>>{{1, 0}}));
    EXPECT_EQ(GuiManager::GetCoins(), 0);
    EXPECT_TRUE(log.Contains("no stage launched"));
}

TEST_F(GuiManagerTest, EndQuickRaceStarsAndPaysNothing) {
    GuiManager::SetStages(MakeStages(4));
    StageManager::QuickRace();
    Listen();
    // Set after the launch, so the false checked below can only come from EndQuickRace.
    game::StageManager::reOpenSeason = true;
    // Places 1 to 3 give 4 minus the place in stars and others give none, including 0, which isn't
    // taken as better than first. All six calls are announced, since a quick race does not set
    // isFinished.
    for (int pos : {1, 2, 3, 4, 9, 0}) GuiManager::EndQuickRace(pos);
    EXPECT_EQ(endGames, (std::vector<std::pair<int, int>>{{1, 3}, {2, 2}, {3, 1}, {4, 0}, {9, 0}, {0, 0}}));
    EXPECT_FALSE(game::StageManager::reOpenSeason);
    EXPECT_FALSE(GuiManager::isFinished);
    EXPECT_EQ(GuiManager::GetCoins(), 0);
    EXPECT_EQ(GuiManager::Stages()[0]->GetStarAmount(), 0);
}

}  // namespace

// The packaged car and stage assets: what the garage, the season screen and the quick race rely on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/stage_info.h"
#include "progression/progression_fixture.h"

using game::GuiManager;
using game::StageInfo;

namespace {

class CatalogueAssetsTest : public testsupport::ProgressionTest {};

TEST_F(CatalogueAssetsTest, CarsMatchTheTemplatesFromSlowToFast) {
    engine::LogCapture log;
    const auto& items = GuiManager::Items();
    // Position matters here: keys[i] is compared with items[i], so a car added or moved in the
    // assets must be added or moved at the same place in this list.
    const std::vector<std::string> keys = {"Rookie", "Hatch",  "Coupe", "Roadster",
                                           "Rally",  "Muscle", "GT",    "Hyper"};
    // Stops the test on a mismatch, because the loop below indexes keys by the catalogue's size
    // and would read past its end.
    ASSERT_EQ(items.size(), keys.size());
    std::set<std::string> ids;
    int selected = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->id);
        EXPECT_EQ(items[i]->key, keys[i]);
        EXPECT_FALSE(items[i]->itemName.empty());
        ids.insert(items[i]->id);
        // The flag adds 0 or 1, so the sum counts the cars selected at start; exactly one is
        // expected after the loop.
        selected += items[i]->selectedAtStart;
        // The first car has nothing before it, and i - 1 would wrap at zero. The comparison is
        // strict, so two cars of equal speed fail.
        if (i > 0) {
            EXPECT_GT(items[i]->speed, items[i - 1]->speed);
        }
        // A car that the player does not own at start must offer at least one way to unlock it.
        if (!items[i]->selectedAtStart && !items[i]->unlockedAtStart) {
            EXPECT_FALSE(items[i]->unlockBy.empty());
        }
    }
    EXPECT_EQ(ids.size(), items.size());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(GuiManager::GetSelectedItem(), items[0].get());
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(CatalogueAssetsTest, StagesFormAReachableChampionship) {
    engine::LogCapture log;
    const auto& stages = GuiManager::Stages();
    ASSERT_GE(stages.size(), 12u);
    std::set<StageInfo::Modes> modes;
    std::set<std::string> quickRaceScenes;
    const std::set<std::string> tracks = {"Harbour", "Canyon", "Forest", "Airfield"};
    bool anyMirror = false;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageInfo& s = *stages[i];
        SCOPED_TRACE(s.id);
        EXPECT_EQ(s.targets.size(), 3u);
        EXPECT_TRUE(tracks.count(s.sceneName)) << s.sceneName;
        EXPECT_GE(s.opponents, 1);
        EXPECT_GE(s.laps, 1);
        EXPECT_GT(s.coinsReward, 0);
        if (s.mode == StageInfo::Modes::Checkpoints) {
            EXPECT_FALSE(s.checkPointTimes.empty());
        }
        modes.insert(s.mode);
        anyMirror |= s.mirrorMode;
        // Only the first four stages feed this set. It must equal the four tracks afterwards, so
        // those stages must each use a different track.
        if (i < 4) quickRaceScenes.insert(s.sceneName);
    }
    EXPECT_EQ(modes.size(), 5u);
    EXPECT_TRUE(anyMirror);
    EXPECT_EQ(quickRaceScenes, tracks);  // the quick race visits every track

    // From the stages open at start, the unlock links reach every stage.
    std::set<const StageInfo*> reached;
    // A stack for a depth-first walk: stages wait here until their own links have been followed.
    std::vector<const StageInfo*> open;
    for (const auto& s : stages)
        if (s->unlockedAtStart) open.push_back(s.get());
    EXPECT_FALSE(open.empty());
    while (!open.empty()) {
        const StageInfo* s = open.back();
        open.pop_back();
        // The insertion reports false for a stage already reached, which ends the walk even when
        // links form a loop or two stages unlock the same one.
        if (!reached.insert(s).second) continue;
        // Each id in the asset must have its counterpart in the resolved links, or the walk would
        // miss a branch.
        EXPECT_EQ(s->unlockStages.size(), s->unlockStageIds.size());
        for (const StageInfo* next : s->unlockStages) open.push_back(next);
    }
    // Both sides count stages by address, so a single stage that no link leads to makes the
    // numbers differ.
    EXPECT_EQ(reached.size(), stages.size());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// Each case is a sound asset with one field damaged; the asset is refused, naming the file and the field.
TEST_F(CatalogueAssetsTest, AssetsOutsideWhatTheGameCanUseAreLeftOutNamingTheField) {
    using nlohmann::json;
    struct Case {
        bool stage;
        const char* field;
        json value;
    };
    // Each value breaks one rule by itself: 2'000'000'000 still fits a 32-bit int, so it is
    // refused for its range, and the table of 1000 ones has valid entries but too many of them.
    const Case cases[] = {
        {false, "priceInCoins", -5},
        {false, "priceInHardCoins", 2'000'000'000},
        {false, "speed", -1},
        {false, "priceTable", json(std::vector<int>(1000, 1))},
        {false, "upgradeTable", json{0, 50, -45}},
        {false, "timeTable", json{0, 20, 1'000'000'000}},
        {true, "laps", 0},
        {true, "laps", 1'000'000},
        {true, "opponents", 50},
        {true, "targets", json{1, 2, 3, 4}},
        {true, "targets", json{0, 2, 3}},
        {true, "checkPointTimes", json{30.0, 1e30}},
        {true, "coinsReward", -300},
    };
    for (const Case& c : cases) {
        // Apart from the id, the damaged field is the only one given, so a refusal can be put down
        // to it.
        json asset = {{"id", "damaged"}};
        asset[c.field] = c.value;
        engine::LogCapture log;
        const bool refused = c.stage ? StageInfo::FromJson(asset, "Stages/Damaged") == nullptr
                                     : game::ItemInfo::FromJson(asset, "Items/Damaged") == nullptr;
        EXPECT_TRUE(refused) << c.field << " = " << c.value.dump();
        // The expected text ends before the closing quote, so a message that adds something to the
        // field name, such as an index, matches too.
        EXPECT_TRUE(log.Contains(std::string(c.stage ? "Stages" : "Items") + "/Damaged: field \"" + c.field))
            << c.field;
    }
    // Numbers wider than the field keep the default, as a wrong type does, rather than wrapping round.
    const auto wide = game::ItemInfo::FromJson(json{{"id", "wide"}, {"speed", 4294967396LL}}, "Items/Wide");
    ASSERT_NE(wide, nullptr);
    // 4294967396 is 2^32 + 100, so wrapping into 32 bits would give 100; reading 0 shows that the
    // default was kept.
    EXPECT_EQ(wide->speed, 0);
}

}  // namespace

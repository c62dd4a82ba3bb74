/*
 * Sends events through the manager and reads them back from the log file in the data folder, so
 * the tests judge what was written and not what was called. Events are compared as pairs of a name
 * and a parameter object, while the raw text is used where key order or line ends matter. Other
 * tests cover the rotation of the log, the manager's life across scene loads and the button that
 * reports clicks.
 */
#include "game/services/analytics_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/file_io.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "game/services/analytics_button.h"
#include "services/services_fixture.h"

using game::AnalyticsManager;
using nlohmann::json;

namespace {

class AnalyticsManagerTest : public testsupport::ServicesTest {};

TEST_F(AnalyticsManagerTest, SendEventParameterLayout) {
    // The layout rules the rows show: the action is written even when empty, an empty label is
    // left out, and so is a negative value. Zero is a real value and is kept, so 0 gives "value":
    // 0 while -1 and -7 give no key.
    struct Case {
        const char* category;
        const char* action;
        const char* label;
        int value;
        json params;
    };
    const Case cases[] = {
        {"Play", "stage01", "", -1, {{"action", "stage01"}}},
        {"VideoReward", "Duplicate Reward", "", 0, {{"action", "Duplicate Reward"}, {"value", 0}}},
        {"Adman", "Show Banner Ad", "Admob", -1, {{"action", "Show Banner Ad"}, {"label", "Admob"}}},
        {"VideoReward", "PolePosition", "Harbour", 120,
         {{"action", "PolePosition"}, {"label", "Harbour"}, {"value", 120}}},
        {"RateMe", "", "", -7, {{"action", ""}}},
    };
    for (const Case& c : cases) AnalyticsManager::SendEvent(c.category, c.action, c.label, c.value);
    auto sent = Sent();
    // An ASSERT, because the loop below uses the same index for both lists.
    ASSERT_EQ(sent.size(), std::size(cases));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i][0], cases[i].category);
        EXPECT_EQ(sent[i][1], cases[i].params) << sent[i].dump();
    }
}

TEST_F(AnalyticsManagerTest, ParametersKeepTheirOrderAndTypes) {
    AnalyticsManager::SendEvent("VideoReward", "Power Boost", "x", 3);
    // Parsed objects compare equal whatever the order of their keys, so the order can be checked
    // in the text alone. The unquoted 3 shows that the value is stored as a number.
    std::string text = folder.Content(platform::Analytics::FILE_NAME);
    EXPECT_NE(text.find(R"("params":{"action":"Power Boost","label":"x","value":3})"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(AnalyticsManagerTest, OtherSenders) {
    AnalyticsManager::SendScreen("Garage");
    AnalyticsManager::SendTransaction("o-1", "Coins pack", "EUR", 1.99f);
    AnalyticsManager::SendItem("car_gt", "GT", "car", 250.0f);
    AnalyticsManager::SendSocial("share", "mail", "friend");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    // The braces make an array of a string and an empty object, not an object, because their
    // elements are not all key and value pairs.
    EXPECT_EQ(sent[0], (json{"Screen - Garage", json::object()}));
    EXPECT_EQ(sent[1][0], "Transaction");
    EXPECT_EQ(sent[1][1]["orderID"], "o-1");
    EXPECT_EQ(sent[1][1]["orderName"], "Coins pack");
    EXPECT_EQ(sent[1][1]["currency"], "EUR");
    EXPECT_FLOAT_EQ(sent[1][1]["revenue"].get<float>(), 1.99f);
    EXPECT_EQ(sent[2][0], "Item");
    EXPECT_EQ(sent[2][1]["itemId"], "car_gt");
    EXPECT_EQ(sent[2][1]["type"], "car");
    EXPECT_FLOAT_EQ(sent[2][1]["price"].get<float>(), 250.0f);
    EXPECT_EQ(sent[3], (json{"Social", {{"action", "share"}, {"network", "mail"}, {"target", "friend"}}}));
}

TEST_F(AnalyticsManagerTest, EachEventIsOneLineWithTheLocalTime) {
    // The clock is a local object that the device points to, so it has to be taken out again
    // before the test ends.
    engine::FakeClock clock({2026, 3, 4, 5, 6, 7});
    engine::Device::SetClock(&clock);
    AnalyticsManager::SendEvent("Survey_Harbour", "line\nbreak \"quoted\"");
    AnalyticsManager::SendEvent("Play", "Quick Race");
    engine::Device::SetClock(nullptr);
    auto events = Events();
    // A raw line break in the first action would split its record in two; the count and the text
    // read back show that it is escaped.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["params"]["action"], "line\nbreak \"quoted\"");
    EXPECT_EQ(events[0]["time"], "2026-03-04 05:06:07");
}

// The event log is capped: past its size it becomes the one previous file and a new file starts, so the
// data folder never holds more than about twice the cap however long the game is played.
TEST_F(AnalyticsManagerTest, TheEventLogRotatesToOnePreviousFilePastItsCap) {
    platform::Analytics::maxBytes = 300;
    // The parameters alone take 34 bytes or more per event, so 40 events write at least 1360
    // bytes, over four times the cap. The log therefore rotates more than once and has to replace
    // its previous file.
    for (int i = 0; i < 40; ++i) AnalyticsManager::SendEvent("Play", "Quick Race " + std::to_string(i));
    const std::string path = folder.File(platform::Analytics::FILE_NAME);
    const auto previous = engine::FileIo::Read(path + ".old");
    const auto current = engine::FileIo::Read(path);
    ASSERT_TRUE(previous.has_value());
    ASSERT_TRUE(current.has_value());
    EXPECT_LE(current->size(), 300u + 200u) << "one event past the cap at most";
    EXPECT_LE(previous->size(), 300u + 200u);
    EXPECT_NE(current->find("Quick Race 39"), std::string::npos) << "the newest event is kept";
    std::vector<std::string> logs;
    // Matching by prefix also catches a further old file under another ending, which would break
    // the comparison below.
    for (const std::string& name : engine::FileIo::ListFiles(folder.path))
        if (name.rfind(platform::Analytics::FILE_NAME, 0) == 0) logs.push_back(name);
    EXPECT_EQ(logs, (std::vector<std::string>{"analytics.jsonl", "analytics.jsonl.old"}));
}

TEST_F(AnalyticsManagerTest, ManagerStartsAndSurvivesSceneLoads) {
    engine::SceneManager::Register("Boot", [](engine::Scene& s) {
        s.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    });
    engine::SceneManager::Register("Menu", [](engine::Scene&) {});
    engine::LogCapture log;
    // Lowered before the scene loads so that the start message is captured, and put back right
    // after the frame in which the manager starts.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::SceneManager::LoadSceneNow("Boot");
    engine::EngineLoop::Frame(0.016f);
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    ASSERT_NE(AnalyticsManager::instance, nullptr);
    EXPECT_TRUE(log.Contains("Analytics initialized"));
    // The scene changes during the next frame. The instance must still be set after that, although
    // the scene that created it is gone.
    engine::SceneManager::LoadScene("Menu");
    engine::EngineLoop::Frame(0.016f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(AnalyticsManager::instance, nullptr);
}

TEST_F(AnalyticsManagerTest, AnalyticsButtonSendsCategoryAndActionOnEveryClick) {
    engine::Button* button = nullptr;
    engine::SceneManager::Register("Menu", [&](engine::Scene& s) {
        engine::SceneObject& o = s.CreateObject("Shop");
        button = &o.AddComponent<engine::Button>();
        auto& tracker = o.AddComponent<game::AnalyticsButton>();
        tracker.category = "Shop";
        tracker.action = "Open Coins";
    });
    engine::SceneManager::LoadSceneNow("Menu");
    ASSERT_NE(button, nullptr);
    button->Click();
    button->Click();
    auto sent = Sent();
    // Two equal entries, one for each click.
    EXPECT_EQ(sent, (std::vector<json>(2, json{"Shop", {{"action", "Open Coins"}}})));

    // The count stays at the two events sent before.
    button->Object().SetActive(false);  // a hidden button sends nothing
    button->Click();
    EXPECT_EQ(Sent().size(), 2u);
}

}  // namespace

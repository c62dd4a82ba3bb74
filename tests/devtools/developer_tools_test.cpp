// The developer tools that reach the wallet and the quick-race rotation, and the menu's developer
// panel, which only a developer build of the command line shows.

#include <gtest/gtest.h>

#include "content/dev_panel.h"
#include "content/menu_screen.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/progression/gui_manager.h"
#include "game/devtools/hack_tool.h"
#include "game/devtools/super_cheto.h"
#include "ui/game_fixture.h"

using game::GuiManager;

namespace {

// Runs the developer tools inside a menu scene and reads the effect back from the GuiManager
// wallet and the engine's preferences. A test either drops a single tool into an otherwise empty
// scene and sets its fields directly, or builds the real menu and clicks its way to the tools
// through the panel. Both routes need frames to pass between an action and its check, because the
// tools do their work as the scene updates.
class DeveloperToolsTest : public GameTest {
protected:
    void TearDown() override {
        // The panel switch is global and outlives a scene, so it is turned off here lest a later
        // test find the panel in its menu.
        content::EnableDeveloperPanel(false);
        GameTest::TearDown();
    }
    template <class Tool>
    static Tool& Drop() {
        // The scene builder fills this pointer, so it is valid only once Open has run the builder.
        Tool* tool = nullptr;
        Open("Menu",
             [&tool](engine::Scene& scene) { tool = &scene.CreateObject("Tool").AddComponent<Tool>(); });
        Frames(1);
        return *tool;
    }
    static void OpenMenu() {
        Open("Menu", [](engine::Scene& scene) { content::BuildMenuScreen(scene); });
        Frames(1);
    }
    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find("MenuCanvas/" + path);
    }
    static void Press(const std::string& path) {
        // A failed assertion leaves only this helper, and the calling test carries on. The path
        // must exist, since the result of Find is used unchecked.
        ASSERT_TRUE(Find(path)->GetComponent<engine::Button>()->Click()) << path;
        Frames(1);
    }
};

TEST_F(DeveloperToolsTest, HackAddsItsAmountsOnceAndKeepsTheForcedTrack) {
    GuiManager::SetCoins(100);
    auto& hack = Drop<game::HackTool>();
    hack.coins = 250;
    hack.hardCoins = 7;
    hack.pxPoints = 15;
    hack.forceTrackNumber = 2;
    Frames(1);
    EXPECT_EQ(GuiManager::GetCoins(), 100) << "nothing until the switch is set";
    hack.hack = true;
    // The second frame would expose a repeated payment: 100 + 250 is 350, while paying twice would
    // give 600.
    Frames(2);
    EXPECT_EQ(GuiManager::GetCoins(), 350);
    EXPECT_EQ(GuiManager::GetHardCoins(), 7);
    EXPECT_EQ(GuiManager::GetPlayerPx(), 15);
    EXPECT_EQ(engine::Prefs::GetInt("cQuickRaceStage"), 2);
    EXPECT_FALSE(hack.hack);
    EXPECT_EQ(hack.coins + hack.hardCoins + hack.pxPoints, 0);
    EXPECT_EQ(hack.forceTrackNumber, 2);
}

TEST_F(DeveloperToolsTest, HackWithNothingToAddStillForcesTheNextTrack) {
    engine::Prefs::SetInt("cQuickRaceStage", 3);
    GuiManager::SetCoins(40);
    auto& hack = Drop<game::HackTool>();
    hack.forceTrackNumber = 1;
    hack.hack = true;
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("cQuickRaceStage"), 1);
    EXPECT_EQ(GuiManager::GetCoins(), 40);
    EXPECT_FALSE(hack.hack);
}

TEST_F(DeveloperToolsTest, HugeAmountsStopAtTheTopOfTheWallet) {
    // Only five more fit under the limit, so adding INT32_MAX has to stop there rather than
    // overflow.
    GuiManager::SetHardCoins(GuiManager::MAX_BALANCE - 5);
    auto& hack = Drop<game::HackTool>();
    hack.hardCoins = INT32_MAX;
    hack.hack = true;
    Frames(1);
    EXPECT_EQ(GuiManager::GetHardCoins(), GuiManager::MAX_BALANCE);
}

TEST_F(DeveloperToolsTest, SuperChetoPaysTenThousandCoinsWhenItStarts) {
    GuiManager::SetCoins(5);
    Drop<game::SuperCheto>();
    // Extra frames show that the payment is not repeated: 5 + 10000 stays 10005.
    Frames(3);
    EXPECT_EQ(GuiManager::GetCoins(), 10005);
}

TEST_F(DeveloperToolsTest, ThePanelIsOnlyInADeveloperMenu) {
    OpenMenu();
    EXPECT_EQ(Find("DevButton"), nullptr);
    EXPECT_EQ(Find("DevPanel"), nullptr);

    content::EnableDeveloperPanel(true);
    OpenMenu();
    ASSERT_NE(Find("DevButton"), nullptr);
    // The panel is built with the menu but inactive, and Find still reaches it in that state.
    EXPECT_FALSE(Find("DevPanel")->ActiveSelf());
    Press("DevButton");
    EXPECT_TRUE(Find("DevPanel")->ActiveSelf());
}

TEST_F(DeveloperToolsTest, ThePanelsButtonsWorkTheirTools) {
    content::EnableDeveloperPanel(true);
    OpenMenu();
    Press("DevButton");
    Press("DevPanel/Panel/DevHackButton");
    Frames(1);
    EXPECT_EQ(GuiManager::GetCoins(), 1000);
    EXPECT_EQ(GuiManager::GetHardCoins(), 50);
    Press("DevPanel/Panel/DevSuperButton");
    Frames(1);
    // The 1000 coins from the first button plus 10000 from this one.
    EXPECT_EQ(GuiManager::GetCoins(), 11000);

    Find("DevPanel/Panel/DevTrackSlider")->GetComponent<engine::Slider>()->SetValue(3);
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("cQuickRaceStage"), 3);
    EXPECT_EQ(GuiManager::GetCoins(), 11000) << "moving the track adds nothing";

    // Gives the delete button a key to remove; the unchanged coins afterwards show that the wallet
    // survives it.
    engine::Prefs::SetInt("RateValue", 1);
    Press("DevPanel/Panel/DevDeletePrefsButton");
    Frames(1);
    EXPECT_FALSE(engine::Prefs::HasKey("RateValue"));
    EXPECT_EQ(GuiManager::GetCoins(), 11000);
}

}  // namespace

// The season screen as the menu builds it from the packaged catalogue and tracks.

#include "content/season_screen.h"

#include <string>

#include "content/scene_registry.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/polyline.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/progression/gui_manager.h"
#include "game/progression/stage_info.h"
#include "game/ui/season_setter.h"
#include "platform/ads/consent.h"
#include "ui/game_fixture.h"

namespace {

class SeasonScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The guard lives until SetUp returns, so Boot and the main menu both load while it is in
        // scope.
        test_support::ScopedEnv lang("LANG", "en_US.UTF-8");
        // A player who has answered the consent question: the ad manager opens the menu after its wait.
        platform::Consent::GrantDataPrivacyConsent();
        content::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        // Boot goes on to the menu by itself after a wait of about a second; the run covers that
        // wait, and the assertion after it stops the test if the menu never came.
        RunFor(1.1);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    }
    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find("MenuCanvas/" + path);
    }
    // A path that leads nowhere counts as not shown, and so does an object that is active itself
    // but sits under a hidden parent.
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // False means that the path is absent or the click was refused. An object that is found must
    // carry a Button, because the result of GetComponent is used at once.
    static bool Press(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->GetComponent<engine::Button>()->Click();
    }
};

TEST_F(SeasonScreenTest, TheSeasonButtonSwapsTheQuickRaceForTheSeasonAndCloseSwapsBack) {
    ASSERT_TRUE(Press("SeasonButton"));
    EXPECT_TRUE(Shown("Season"));
    EXPECT_FALSE(Shown("QuickRaceButton")) << "its pole offer would launch a quick race too";
    ASSERT_TRUE(Press("Season/CloseButton"));
    EXPECT_FALSE(Shown("Season"));
    EXPECT_TRUE(Shown("QuickRaceButton"));
}

TEST_F(SeasonScreenTest, EveryStageHasAButtonInChampionshipOrderAndATrackOutline) {
    Press("SeasonButton");
    const auto& stages = game::GuiManager::Stages();
    ASSERT_GE(stages.size(), 4u);
    const engine::SceneObject* grid = Find("Season/Stages");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Children().size(), stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const engine::SceneObject& button = *grid->Children()[i];
        EXPECT_EQ(button.name, "StageButton_" + stages[i]->id);
        const std::string name = button.Find("Name")->GetComponent<engine::Text>()->text;
        EXPECT_EQ(name, stages[i]->IsUnlocked() ? stages[i]->stageName : "????");
    }
    // Each stage's outline is its own track: the pop-up of every open stage draws a line.
    for (const auto& stage : stages) {
        stage->SetUnlocked(true);
        game::SeasonSetter::currentLevel = stage.get();
        // Raising the event directly skips the stage buttons, so one open season screen can show
        // each stage's pop-up in turn. The stage is chosen first because the event carries no
        // argument.
        game::SeasonSetter::OpenPopup.Raise();
        const auto* outline =
            Find("Season/StagePopUp/Panel/Circuit/Outline")->GetComponent<engine::Polyline>();
        EXPECT_GE(outline->points.size(), 20u) << stage->id;
        // Outline points are fractions of the drawing area, from 0 to 1 on both axes. The
        // assertion ends the test at the first point outside, so a bad track does not report every
        // one of its points.
        for (const engine::Vector2& p : outline->points) {
            ASSERT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) << stage->id;
        }
    }
}

TEST_F(SeasonScreenTest, TheFirstStageOpensItsPopUpAndCloseHidesIt) {
    Press("SeasonButton");
    ASSERT_TRUE(Press("Season/Stages/StageButton_stage01"));
    ASSERT_TRUE(Shown("Season/StagePopUp"));
    EXPECT_EQ(Find("Season/StagePopUp/Panel/StageName")->GetComponent<engine::Text>()->text,
              game::GuiManager::Stages().front()->stageName);
    ASSERT_TRUE(Press("Season/StagePopUp/Panel/CloseButton"));
    EXPECT_FALSE(Shown("Season/StagePopUp"));
    EXPECT_TRUE(Shown("Season"));
}

// The stage pop-up opens between the wallet bar and the advert banner, covering neither, on 16:9 and
// 4:3 screens.
TEST_F(SeasonScreenTest, TheStagePopUpSitsBetweenTheWalletBarAndTheBanner) {
    Press("SeasonButton");
    ASSERT_TRUE(Press("Season/Stages/StageButton_stage01"));
    const auto rectOf = [](engine::SceneObject* object) {
        return object->GetComponent<engine::UiRect>()->ScreenRect();
    };
    // The banner belongs to the persistent scene, not the menu, so Find above cannot reach it.
    engine::SceneObject* banner = engine::SceneManager::Persistent().Find("AdvertCanvas/Banner");
    ASSERT_NE(banner, nullptr);
    for (const auto& [w, h] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Input::SetScreenSize(w, h);
        const engine::Rect card = rectOf(Find("Season/StagePopUp/Panel"));
        // Screen y grows downwards: the card's top must be at or below the bar's bottom edge, and
        // its bottom at or above the banner's top. Touching edges pass.
        EXPECT_GE(card.y, rectOf(Find("TopBar")).YMax());
        EXPECT_LE(card.YMax(), rectOf(banner).y);
    }
    // The screen size is static state, so it is put back for whatever runs next. The loop's
    // comparisons are EXPECTs, so a failed one still gets here.
    engine::Input::SetScreenSize(1280, 720);
}

}  // namespace

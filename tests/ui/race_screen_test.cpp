// The race screen's buttons as race scenes build them: which group shows on which panel, what a
// pointer reaches, and where the menu and retry buttons lead.

#include "content/race_screen.h"

#include <string>

#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/language_setter.h"
#include "game/localisation/sentences_reader.h"
#include "game/ui/race_ui.h"
#include "ui/game_fixture.h"

namespace {

using Panel = game::RaceUI::Panel;

// The tests set the fields of RaceUI directly and watch the buttons follow, so no cars or race
// rules are needed.
class RaceScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The size is fixed because pointer tests work in screen coordinates, one of them with a
        // literal point.
        engine::Input::SetScreenSize(1280, 720);
        // These make LANG the deciding variable, so the labels compared below are English. They
        // last until SetUp ends, which covers building the scene and its first two frames.
        test_support::ScopedEnv all("LC_ALL", nullptr);
        test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
        test_support::ScopedEnv lang("LANG", "en_US.UTF-8");
        Open("Race", [this](engine::Scene& scene) {
            // Counts builds because a retried race has the same scene name as before; the name
            // alone could not show that it was loaded again.
            ++builds_;
            scene.CreateObject("Reader").AddComponent<game::SentencesReader>();
            scene.CreateObject("Language").AddComponent<game::LanguageSetter>();
            scene.CreateObject("RaceUI").AddComponent<game::RaceUI>();
            content::BuildRaceScreen(scene);
        });
        Frames(2);
    }
    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find("RaceCanvas/" + path);
    }
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static void ShowPanel(Panel panel) {
        game::RaceUI::instance->panel = panel;
        Frames(2);  // the buttons follow the panel, labels of a newly shown pop-up fill at the frame's end
    }
    // The button a pointer at the centre of `path` would press.
    static engine::Selectable* PointerAt(const std::string& path) {
        // Goes through the hit test, as a real pointer does, so a widget lying over the button
        // changes the answer. ButtonOf skips that and clicks whatever the path names.
        engine::Vector2 centre = Find(path)->GetComponent<engine::UiRect>()->ScreenRect().Center();
        return engine::UiHitTest::Find(engine::SceneManager::Active(), centre);
    }
    static engine::Button& ButtonOf(const std::string& path) {
        return *Find(path)->GetComponent<engine::Button>();
    }

    int builds_ = 0;
};

TEST_F(RaceScreenTest, EachPanelShowsItsOwnButtons) {
    // One row per panel with the visibility expected of the three groups. At most one group is
    // true in a row, so a pop-up left over from the previous panel fails the next one.
    struct Case {
        Panel panel;
        bool pause, pausePopUp, failPopUp;
    };
    const Case cases[] = {
        {Panel::StartingGrid, false, false, false}, {Panel::Race, true, false, false},
        {Panel::Pause, false, true, false},         {Panel::Fail, false, false, true},
        {Panel::RaceComplete, false, false, false}, {Panel::Replay, false, false, false},
    };
    for (const Case& c : cases) {
        ShowPanel(c.panel);
        const int panel = static_cast<int>(c.panel);
        EXPECT_EQ(Shown("PauseButton"), c.pause) << "panel " << panel;
        EXPECT_EQ(Shown("PausePopUp"), c.pausePopUp) << "panel " << panel;
        EXPECT_EQ(Shown("FailPopUp"), c.failPopUp) << "panel " << panel;
    }
    // Once the race has ended for the player the HUD clears, pause button included.
    ShowPanel(Panel::Race);
    // The panel is still Race here; this flag alone must hide the button.
    game::RaceUI::instance->racePanelChildrenVisible = false;
    Frames(1);
    EXPECT_FALSE(Shown("PauseButton"));
}

TEST_F(RaceScreenTest, PointerReachesTheButtonsOfTheShownPanelOnly) {
    ShowPanel(Panel::Race);
    // Compares addresses, so it must be this very button and not another one at the same spot.
    EXPECT_EQ(PointerAt("PauseButton"), &ButtonOf("PauseButton"));
    ShowPanel(Panel::Pause);
    EXPECT_EQ(Find("PausePopUp/Panel/Title")->GetComponent<engine::Text>()->text, "PAUSED");
    EXPECT_EQ(PointerAt("PausePopUp/Panel/ResumeButton"), &ButtonOf("PausePopUp/Panel/ResumeButton"));
    EXPECT_EQ(PointerAt("PausePopUp/Panel/MenuButton"), &ButtonOf("PausePopUp/Panel/MenuButton"));
    // The pop-up's backdrop keeps the race behind it out of reach.
    EXPECT_EQ(engine::UiHitTest::Find(engine::SceneManager::Active(), {20, 700}), nullptr);
}

TEST_F(RaceScreenTest, FailurePopUpShowsTheRaceReasonOrTheGenericTitle) {
    game::RaceUI::instance->failTitle = "KNOCKED OUT";
    game::RaceUI::instance->failText = "You were the last one";
    ShowPanel(Panel::Fail);
    EXPECT_EQ(Find("FailPopUp/Panel/Title")->GetComponent<engine::Text>()->text, "KNOCKED OUT");
    EXPECT_EQ(Find("FailPopUp/Panel/Text")->GetComponent<engine::Text>()->text, "You were the last one");
    // An empty title selects the generic one. The pop-up is already showing, so a single frame is
    // enough for the change to appear.
    game::RaceUI::instance->failTitle.clear();
    Frames(1);
    EXPECT_EQ(Find("FailPopUp/Panel/Title")->GetComponent<engine::Text>()->text, "RACE FAILED");
}

TEST_F(RaceScreenTest, RetryRacesTheSameSceneAgainAndMenuGoesBackUnpaused) {
    ShowPanel(Panel::Fail);
    // Time stands still as it does in a paused race. The button has to restore the scale, or the
    // next scene would start frozen.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(ButtonOf("FailPopUp/Panel/RetryButton").Click());
    // The click does not switch scenes at once; the load is carried out in the following frame.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Race");
    // One build comes from SetUp and one from the retry.
    EXPECT_EQ(builds_, 2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The retry replaced the scene, so this acts on the RaceUI of the new one, which ShowPanel
    // reaches through the static instance.
    ShowPanel(Panel::Pause);
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(ButtonOf("PausePopUp/Panel/MenuButton").Click());
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace

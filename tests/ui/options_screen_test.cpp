// The options screen as the menu builds it, reached from the menu's Options button.

#include "content/options_screen.h"

#include <string>
#include <variant>
#include <vector>

#include "content/scene_registry.h"
#include "engine/audio/audio.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/serialization_manager.h"
#include "game/settings/settings_manager.h"
#include "platform/ads/consent.h"
#include "game/vehicle/waypoint_seeker.h"
#include "platform/game_services.h"
#include "ui/game_fixture.h"

namespace {

// Boots the game into its main menu, then works the options screen through its buttons and a
// simulated pointer. SetUp fixes what the captions depend on: an English environment, consent
// already given and a known screen size. The helpers look widgets up by their path below the
// options object, press them and run a frame so that the screen can react. The tests then compare
// what the widgets show with what the settings, the preferences, the saved file or the game
// services hold.
class OptionsScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Clean();
        // LC_ALL and LC_MESSAGES outrank LANG, so they are unset to let LANG decide. All three
        // guards are locals of SetUp, so the boot has to run inside this function.
        test_support::ScopedEnv all("LC_ALL", nullptr);
        test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
        test_support::ScopedEnv lang("LANG", "en_US.UTF-8");
        // A player who has answered the consent question: the ad manager opens the menu after its wait.
        platform::Consent::GrantDataPrivacyConsent();
        content::RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        // This must outlast the wait before the menu opens; the assertion on the scene name stops
        // the test if it does not.
        RunFor(1.1);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
        engine::Input::SetScreenSize(1280, 720);
    }
    void TearDown() override {
        GameTest::TearDown();
        Clean();
    }
    // The mixer is the engine's, not a hub's: the static state is reset by the fixture.
    static void Clean() { engine::Audio::Reset(); }
    // An empty path means the options object itself. The lookup goes through the active scene on
    // each call, so it still works after the menu has been loaded again, when a pointer kept from
    // before would not.
    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find(path.empty() ? "MenuCanvas/Options"
                                                                : "MenuCanvas/Options/" + path);
    }
    // A missing object counts as not shown, and so does an active one under a hidden parent.
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // A missing widget gives a marker with its path instead of a crash, so the failed comparison
    // names it.
    static std::string TextOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<missing " + path + ">";
    }
    // A failed ASSERT leaves only this helper, and the calling test carries on. The frame at the
    // end lets the screen answer the click before the caller looks at it.
    static void Press(const std::string& path) {
        engine::SceneObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
        Frames(1);
    }
    // The Options button lies outside the options object, so Press, which adds that prefix, cannot
    // reach it.
    static void Open() {
        engine::SceneManager::Active()
            .Find("MenuCanvas/OptionsButton")
            ->GetComponent<engine::Button>()
            ->Click();
        Frames(1);
    }
};

TEST_F(OptionsScreenTest, OptionsOpenFromTheMenuWithTheStoredSettingsAndCloseWithBack) {
    // Set after the menu was built, so the Off caption proves that the panel shows the current
    // setting and not the one from the boot.
    game::SettingsManager::SetFx(false);
    ASSERT_FALSE(Shown(""));
    Open();
    ASSERT_TRUE(Shown(""));
    EXPECT_EQ(TextOf("Panel/MusicButton/Caption"), "On");
    EXPECT_EQ(TextOf("Panel/FxButton/Caption"), "Off");
    EXPECT_EQ(Find("Panel/FxButton")->GetComponent<engine::Image>()->sprite, "ButtonBad");
    EXPECT_EQ(TextOf("Panel/SteerAssistButton/Caption"), "On");
    EXPECT_EQ(TextOf("Panel/LanguageButton/Caption"), "English");
    Press("Panel/MusicButton");
    EXPECT_FALSE(game::SettingsManager::Music());
    EXPECT_EQ(TextOf("Panel/MusicButton/Caption"), "Off");
    Press("Panel/BackButton");
    EXPECT_FALSE(Shown(""));
}

// The menu opens again in the other language, every label with it.
TEST_F(OptionsScreenTest, TheLanguageButtonSwitchesTheLanguageOfTheWholeMenu) {
    Open();
    Press("Panel/LanguageButton");
    // Press has already run one frame; these two give the menu time to load again.
    Frames(2);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(game::SentencesReader::instance->idLanguage, 2);
    // This caption is outside the options panel, so it shows that the rest of the menu changed
    // language too.
    EXPECT_EQ(engine::SceneManager::Active()
                  .Find("MenuCanvas/QuickRaceButton/Caption")
                  ->GetComponent<engine::Text>()
                  ->text,
              "CARRERA RÁPIDA");
    Open();
    EXPECT_EQ(TextOf("Panel/LanguageButton/Caption"), "Español");
    EXPECT_EQ(TextOf("Panel/MusicButton/Caption"), "Sí");
}

// Whatever the window's shape, no two widgets of the options panel overlap and all lie on the panel.
TEST_F(OptionsScreenTest, NoWidgetOfThePanelOverlapsAnother) {
    Open();
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        // No frame runs between the new size and the reads, so the rectangles have to follow the
        // screen size at once.
        engine::Input::SetScreenSize(width, height);
        const engine::Rect panel = Find("Panel")->GetComponent<engine::UiRect>()->ScreenRect();
        std::vector<std::pair<std::string, engine::Rect>> rects;
        for (const engine::SceneObject* child : Find("Panel")->Children())
            rects.emplace_back(child->name, child->GetComponent<engine::UiRect>()->ScreenRect());
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const engine::Rect& a = rects[i].second;
            // Touching the panel's edge is allowed; only crossing it fails.
            EXPECT_TRUE(a.x >= panel.x && a.y >= panel.y && a.XMax() <= panel.XMax() &&
                        a.YMax() <= panel.YMax())
                << rects[i].first << " leaves the panel at " << width << "x" << height;
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Rect& b = rects[j].second;
                // The comparisons are strict, so neighbours may share an edge: if a ends at x =
                // 100 and b begins at 100, then b.x < a.XMax() is false and they do not overlap.
                EXPECT_FALSE(a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax())
                    << rects[i].first << " overlaps " << rects[j].first << " at " << width << "x" << height;
            }
        }
    }
}

// Achievements and the leaderboard are offered only while signed in; their lists show what the
// services keep.
TEST_F(OptionsScreenTest, SignedInPlayersSeeTheirAchievementsAndTheLeaderboard) {
    ASSERT_TRUE(platform::GameServices::IsInitialized()) << "the boot signs the player in";
    // The win and the score are reported before the screen opens, so the lists must fetch them
    // from the services.
    platform::GameServices::UnlockAchievement("firstwin");
    platform::GameServices::ReportScore("stars", 7);
    Open();
    EXPECT_EQ(TextOf("Panel/SignInButton/Caption"), "Sign out");
    ASSERT_TRUE(Shown("Panel/AchievementsButton"));
    Press("Panel/AchievementsButton");
    Frames(1);
    ASSERT_TRUE(Shown("ServicesPopUp"));
    std::vector<std::string> states;
    // Several children share the name State, so they are gathered in child order, which is the
    // order of the rows.
    for (const engine::SceneObject* child : Find("ServicesPopUp/Panel")->Children())
        if (child->name == "State") states.push_back(child->GetComponent<engine::Text>()->text);
    // Only the second entry, the first win, was unlocked above. The fifth row has no achievement
    // to show and stays empty.
    const std::vector<std::string> expected = {"Locked", "Unlocked", "Locked", "Locked", ""};
    EXPECT_EQ(states, expected) << "first car, first win, first season, all stars";
    Press("ServicesPopUp/Panel/ServicesCloseButton");
    Frames(1);
    EXPECT_FALSE(Shown("ServicesPopUp"));

    Press("Panel/LeaderboardButton");
    Frames(1);
    // The same pop-up serves both lists, so its State text now has to hold the reported score in
    // place of an achievement's state.
    EXPECT_EQ(TextOf("ServicesPopUp/Panel/State"), "Best 7");
    Press("ServicesPopUp/Panel/ServicesCloseButton");

    Press("Panel/SignInButton");
    Frames(1);
    EXPECT_FALSE(platform::GameServices::IsInitialized());
    EXPECT_EQ(TextOf("Panel/SignInButton/Caption"), "Sign in");
    EXPECT_FALSE(Shown("Panel/AchievementsButton"));
    EXPECT_FALSE(Shown("Panel/LeaderboardButton"));
}

// A finger pressed on the assist slider and dragged along it moves the amount, which is kept at once.
TEST_F(OptionsScreenTest, TheAssistSliderFollowsAPointerAndKeepsItsValue) {
    Open();
    const engine::Rect track = Find("Panel/AssistSlider")->GetComponent<engine::UiRect>()->ScreenRect();
    const float y = track.Center().y;
    engine::UiPointer pointer;
    // Plays one frame of the pointer at a share of the track's width: with x = 400 and width =
    // 200, a share of 0.75 lands at 550. EndFrame closes the step, so the calls below make
    // separate frames of one drag.
    const auto at = [&](float share, bool held) {
        engine::Input::SetPointerPosition({track.x + track.width * share, y});
        engine::Input::SetPointerHeld(held);
        pointer.Update(engine::SceneManager::Active());
        engine::Input::EndFrame();
    };
    at(0.2f, true);
    at(0.5f, true);
    at(0.75f, true);
    // Released where the drag ended, so letting go adds no movement of its own.
    at(0.75f, false);
    const auto& slider = *Find("Panel/AssistSlider")->GetComponent<engine::Slider>();
    EXPECT_NEAR(slider.Value(), 0.75f, 0.02f);
    // Read back from the save with no button pressed and the panel still open, so the drag alone
    // must have stored it. The type is checked first because std::get throws on any other.
    const game::SavedObject stored = game::SerializationManager::ReadFileObject("NewSensitivity", {});
    ASSERT_TRUE(std::holds_alternative<float>(stored));
    EXPECT_NEAR(std::get<float>(stored), slider.Value(), 1e-6f);
}

TEST_F(OptionsScreenTest, TheControlsPopUpMarksTheChosenSchemeAndExplainsIt) {
    Open();
    Press("Panel/ControlSchemeButton");
    ASSERT_TRUE(Shown("ControlsPopUp"));
    // A fresh install has the touch buttons.
    EXPECT_TRUE(Shown("ControlsPopUp/Panel/TouchButtonText"));
    Press("ControlsPopUp/Panel/JoystickButton");
    // The fallback of -1 is no scheme, so a key that was never written cannot pass for the
    // joystick's 2.
    EXPECT_EQ(engine::Prefs::GetInt("TypeControl", -1), 2);
    // All three schemes are checked, since choosing one must also unmark the touch buttons that
    // were chosen before.
    for (const auto& [scheme, chosen] : {std::pair{"TiltButton", false}, std::pair{"TouchButton", false},
                                         std::pair{"JoystickButton", true}}) {
        const std::string button = std::string("ControlsPopUp/Panel/") + scheme;
        EXPECT_EQ(Find(button)->GetComponent<engine::Image>()->sprite, chosen ? "ChoiceOn" : "ChoiceOff")
            << scheme;
        // An explanation is named after its button, as in JoystickButtonText, and shows only for
        // the chosen scheme.
        EXPECT_EQ(Shown(button + "Text"), chosen) << scheme;
    }
    Press("ControlsPopUp/Panel/ControlsCloseButton");
    EXPECT_FALSE(Shown("ControlsPopUp"));
    // Closing the pop-up returns to the options screen and does not close that as well.
    EXPECT_TRUE(Shown(""));
}

}  // namespace

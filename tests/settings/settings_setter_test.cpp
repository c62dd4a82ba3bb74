// The options' three switches as buttons: what a fresh install shows, what a click flips, and how a
// change from anywhere redraws all three.

#include "game/settings/settings_setter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/serialization_manager.h"
#include "settings/settings_fixture.h"

namespace {

using game::SettingsManager;
using game::SettingsSetter;
using game::WaypointSeeker;

// The parts of one switch, owned by the scene. The caption sits on a child object, the image and
// the button on the switch itself.
struct Switch {
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
};

class SettingsSetterTest : public SettingsTest {
protected:
    Switch MakeSwitch(const char* name) {
        engine::SceneObject& object = Scene().CreateObject(name);
        Switch s;
        s.image = &object.AddComponent<engine::Image>();
        s.button = &object.AddComponent<engine::Button>();
        s.label = &Scene().CreateObject("Caption", &object).AddComponent<engine::Text>();
        return s;
    }
    // Builds the three switches first and then the setter, whose fields are all assigned inside
    // one batch. The buttons are not handed over: the setter gets only images and labels. Click
    // handlers are bound later, so a test that clicks must run a frame first.
    SettingsSetter& Open() {
        music = MakeSwitch("MusicButton");
        fx = MakeSwitch("FxButton");
        steer = MakeSwitch("SteerAssistButton");
        engine::Scene::Batch batch(Scene());
        auto& setter = Scene().CreateObject("Options").AddComponent<SettingsSetter>();
        setter.musicButton = music.image;
        setter.musicText = music.label;
        setter.sFxButton = fx.image;
        setter.sFxText = fx.label;
        setter.steerHandlerButton = steer.image;
        setter.steerHandlerText = steer.label;
        return setter;
    }
    // Label and picture are checked together, so a redraw that changes only one of them fails.
    static void ExpectShows(const Switch& s, bool on, const char* which) {
        EXPECT_EQ(s.label->text, on ? "On" : "Off") << which;
        EXPECT_EQ(s.image->sprite, on ? "ButtonGood" : "ButtonBad") << which;
    }

    // Kept as members so that the tests can compare and point to them after Open has returned.
    Switch music, fx, steer;
};

TEST_F(SettingsSetterTest, AFreshInstallHasEverySwitchOnWithTheGoodPicture) {
    // Nothing is written beforehand, so the three switches show their defaults.
    Open();
    engine::EngineLoop::Frame(0.02f);
    EXPECT_TRUE(SettingsManager::Music());
    EXPECT_TRUE(SettingsManager::Fx());
    EXPECT_TRUE(WaypointSeeker::IsEnabled());
    ExpectShows(music, true, "music");
    ExpectShows(fx, true, "effects");
    ExpectShows(steer, true, "steering assist");
}

TEST_F(SettingsSetterTest, EachButtonFlipsOnlyItsOwnSwitchAndKeepsItInTheSaveStore) {
    Open();
    engine::EngineLoop::Frame(0.02f);  // the click handlers are bound when the setter starts
    struct Case {
        const char* label;
        Switch* pressed;
        const char* key;
    };
    // Pairs each switch with the key it is saved under, which lets the loop look at the store
    // directly.
    const Case cases[] = {
        {"music", &music, SettingsManager::MUSIC_KEY},
        {"effects", &fx, SettingsManager::FX_KEY},
        {"steering assist", &steer, WaypointSeeker::KEY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.pressed->button->Click());
        // Each read passes the opposite of the expected value as its fallback, so a missing entry
        // fails the check.
        EXPECT_FALSE(game::SerializationManager::ReadFileBool(c.key, true));
        // Only the pressed switch may be off. With effects pressed, for example, music and
        // steering assist must still show "On".
        for (Switch* other : {&music, &fx, &steer})
            ExpectShows(*other, other != c.pressed, "after the first click");
        // The second click also restores the state for the next round, which expects the other two
        // switches to be on.
        c.pressed->button->Click();
        EXPECT_TRUE(game::SerializationManager::ReadFileBool(c.key, false));
        ExpectShows(*c.pressed, true, "after the second click");
    }
}

// The steering assist can also be switched from the race: the options redraw every label then, and
// stop listening while they are closed, catching up when they open again.
TEST_F(SettingsSetterTest, AChangeFromElsewhereRedrawsAllThreeWhileEnabled) {
    SettingsSetter& setter = Open();
    engine::EngineLoop::Frame(0.02f);
    // A text that no redraw would write, so a label can be right afterwards only if it was really
    // drawn again, including the two whose settings did not change.
    for (Switch* s : {&music, &fx, &steer}) s->label->text = "stale";
    WaypointSeeker::SetEnabled(false);
    ExpectShows(music, true, "music");
    ExpectShows(fx, true, "effects");
    ExpectShows(steer, false, "steering assist");

    setter.SetEnabled(false);
    SettingsManager::SetMusic(false);
    // The stored value is already false here, while the label still says "On" from the last
    // redraw.
    ExpectShows(music, true, "closed options are not redrawn");
    setter.SetEnabled(true);
    // No frame is run after enabling, so the catching up has to happen within SetEnabled itself.
    ExpectShows(music, false, "reopened options");
}

}  // namespace

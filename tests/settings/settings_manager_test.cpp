// The two sound settings: stored on and announced by every write; the options' check boxes show them
// without writing and write them when the player ticks.

#include "game/settings/settings_manager.h"

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/ui/toggle.h"
#include "game/progression/serialization_manager.h"
#include "settings/settings_fixture.h"

namespace {

using game::SettingsManager;

class SettingsManagerTest : public SettingsTest {};

TEST_F(SettingsManagerTest, EveryWriteIsAnnouncedChangedOrNot) {
    int music = 0, fx = 0;
    // The counter's address serves as the listener's key, which keeps the two listeners apart.
    SettingsManager::OnChangeMusic.Add(&music, [&music] { ++music; });
    SettingsManager::OnChangeFx.Add(&fx, [&fx] { ++fx; });
    SettingsManager::SetMusic(true);
    // The same value again: it still has to be announced, which makes two calls for music against
    // one for effects.
    SettingsManager::SetMusic(true);
    SettingsManager::SetFx(false);
    EXPECT_EQ(music, 2);
    EXPECT_EQ(fx, 1);
    EXPECT_TRUE(SettingsManager::Music());
    EXPECT_FALSE(SettingsManager::Fx());
    // The fallback is the opposite of the expected value, so false can only come from the store.
    EXPECT_FALSE(game::SerializationManager::ReadFileBool(SettingsManager::FX_KEY, true));
}

TEST_F(SettingsManagerTest, TheCheckBoxesShowTheStoredStateAndWriteTheTickedOne) {
    SettingsManager::SetFx(false);
    // Counting starts after the SetFx above, so that write is not included.
    int writes = 0;
    SettingsManager::OnChangeMusic.Add(&writes, [&writes] { ++writes; });
    SettingsManager::OnChangeFx.Add(&writes, [&writes] { ++writes; });
    engine::SceneObject& options = Scene().CreateObject("Options");
    auto& musicBox = Scene().CreateObject("Music", &options).AddComponent<engine::Toggle>();
    auto& fxBox = Scene().CreateObject("Fx", &options).AddComponent<engine::Toggle>();
    {
        // The toggles are assigned within the batch, and the boxes are checked right after it
        // closes, without a frame.
        engine::Scene::Batch batch(Scene());
        auto& manager = options.AddComponent<SettingsManager>();
        manager.musicToggle = &musicBox;
        manager.fxToggle = &fxBox;
    }
    // Music was never written, so this is its default, on.
    EXPECT_TRUE(musicBox.IsOn());
    EXPECT_FALSE(fxBox.IsOn());
    EXPECT_EQ(writes, 0) << "showing is not writing";

    ASSERT_TRUE(musicBox.Click());
    EXPECT_FALSE(SettingsManager::Music());
    ASSERT_TRUE(fxBox.Click());
    EXPECT_TRUE(SettingsManager::Fx());
    // One write per click: music went from on to off, effects from off to on.
    EXPECT_EQ(writes, 2);
}

}  // namespace

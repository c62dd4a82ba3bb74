// The click of every button of the game.

#include "game/settings/button_sounds.h"

#include <gtest/gtest.h>

#include "audio/mix_buffer.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/settings/audio_setter.h"
#include "settings/settings_fixture.h"

namespace {

using game::AudioSetter;
using game::AudioTypes;

class ButtonSoundsTest : public SettingsTest {};

// The click of a button: once per click, never for a press that is let go elsewhere.
TEST_F(ButtonSoundsTest, AButtonClicksOncePerClickOnly) {
    const auto click = audio_test::ConstantClip(4800, 0.5f);
    engine::SceneObject& object = Scene().CreateObject("Button");
    auto& button = object.AddComponent<engine::Button>();
    AudioSetter::AddSource(Scene().CreateObject("Elsewhere"), AudioTypes::SFx);  // not the button's own
    AudioSetter::AddSource(object, AudioTypes::SFx);
    object.AddComponent<game::ButtonSounds>().btnSound = click.get();

    button.PointerDown({0, 0});
    button.PointerUp({0, 0}, false);
    EXPECT_EQ(engine::Audio::Mixer().PlayingVoices(), 0);
    ASSERT_TRUE(button.Click());
    EXPECT_EQ(engine::Audio::Mixer().PlayingVoices(), 1);
    EXPECT_FALSE(audio_test::Render(engine::Audio::Mixer(), 100).Silent());
}

}  // namespace

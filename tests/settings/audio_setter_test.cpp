// Sources that follow the player's music or effects setting: a change reaches every enabled source of
// its kind at once, and a source enabled later starts the way the setting is.

#include "game/settings/audio_setter.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/mix_buffer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene_object.h"
#include "settings/settings_fixture.h"

namespace {

using game::AudioSetter;
using game::AudioTypes;
using game::SettingsManager;

class AudioSetterTest : public SettingsTest {
protected:
    engine::AudioSource& Source(AudioTypes type, engine::SceneObject* parent = nullptr) {
        return AudioSetter::AddSource(Scene().CreateObject("Source", parent), type);
    }
};

TEST_F(AudioSetterTest, MusicOffMutesEveryEnabledMusicSourceAndNoEffect) {
    engine::AudioSource& menu = Source(AudioTypes::Music);
    engine::AudioSource& race = Source(AudioTypes::Music);
    engine::AudioSource& click = Source(AudioTypes::SFx);
    engine::SceneObject& hidden = Scene().CreateObject("Hidden");
    hidden.SetActive(false);
    engine::AudioSource& later = Source(AudioTypes::Music, &hidden);

    SettingsManager::SetMusic(false);
    EXPECT_TRUE(menu.mute);
    EXPECT_TRUE(race.mute);
    EXPECT_FALSE(click.mute);
    hidden.SetActive(true);
    EXPECT_TRUE(later.mute) << "enabled after the change";

    SettingsManager::SetMusic(true);
    for (engine::AudioSource* source : {&menu, &race, &later}) EXPECT_FALSE(source->mute);
    SettingsManager::SetFx(false);
    EXPECT_TRUE(click.mute);
    EXPECT_FALSE(menu.mute);
}

// What the mixer plays for a source created after effects were switched off: nothing at all.
TEST_F(AudioSetterTest, ASourceCreatedWithEffectsOffPlaysSilence) {
    const auto tone = audio_test::ConstantClip(480, 0.5f);
    SettingsManager::SetFx(false);
    engine::AudioSource& source = Source(AudioTypes::SFx);
    EXPECT_TRUE(source.mute);
    source.PlayOneShot(tone.get());
    EXPECT_TRUE(audio_test::Render(engine::Audio::Mixer(), 480).Silent());

    SettingsManager::SetFx(true);
    source.PlayOneShot(tone.get());
    EXPECT_FALSE(audio_test::Render(engine::Audio::Mixer(), 480).Silent());
}

}  // namespace

/*
 * Sets up AudioSource components in the active scene, steps the engine loop and checks the samples
 * the shared mixer then renders. Audio and engine state is global, so the fixture resets it around
 * each test and puts a listener at the origin. A changed field or position reaches the playing
 * voice during EngineLoop::Frame, so a test makes the change, runs a frame and only then listens.
 * The first block after such a change is dropped while the gain moves to its new value, and the
 * next one is measured.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/engine_loop.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "mix_buffer.h"

using namespace engine;
using audio_test::ConstantClip;
using audio_test::Render;

namespace {

constexpr float FRAME = 0.02f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineLoop::Reset();
        Audio::Reset();
        SceneManager::Active()
            .CreateObject("Ears")
            .AddComponent<AudioListener>();  // at the origin, facing +z
    }
    void TearDown() override {
        EngineLoop::Reset();
        Audio::Reset();
    }
    // The source borrows the clip from the fixture. TearDown resets the audio before clip_ is
    // destroyed, so the samples outlive the voices that read them.
    AudioSource& MakeSource(Vector3 position = Vector3::Zero()) {
        SceneObject& object = SceneManager::Active().CreateObject("Speaker");
        object.GetTransform().SetPosition(position);
        AudioSource& source = object.AddComponent<AudioSource>();
        source.clip = clip_.get();
        return source;
    }
    // Rendering moves the voices on, so two calls in a row return successive stretches of sound,
    // 256 frames each.
    static audio_test::StereoBlock Heard() { return Render(Audio::Mixer(), 256); }

    // Since every sample is 0.5, a measured sample is 0.5 times the gain wherever in the clip it
    // falls.
    std::unique_ptr<AudioClip> clip_ = ConstantClip(audio_test::RATE / 2, 0.5f);  // half a second
};

TEST_F(AudioSourceTest, AFlatSourcePlaysAtItsVolumeAndFollowsChangesOnTheNextFrame) {
    AudioSource& source = MakeSource(Vector3(-30, 0, 0));  // its place does not matter while 2D
    source.volume = 0.5f;
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    auto first = Heard();
    // Clip 0.5 times volume 0.5 gives 0.25. Frame 0 already has it: a new voice starts at its
    // level without a glide.
    EXPECT_FLOAT_EQ(first.Left(0), 0.25f);
    EXPECT_FLOAT_EQ(first.Right(0), 0.25f);

    source.volume = 1.0f;
    EngineLoop::Frame(FRAME);
    Heard();  // the glide
    EXPECT_FLOAT_EQ(Heard().Left(0), 0.5f);
}

TEST_F(AudioSourceTest, AMutedSourcePlaysOnUnheard) {
    AudioSource& source = MakeSource();
    source.loop = true;
    source.Play();
    source.mute = true;
    EngineLoop::Frame(FRAME);
    Heard();
    EXPECT_TRUE(Heard().Silent());
    EXPECT_TRUE(source.IsPlaying());
    source.mute = false;
    EngineLoop::Frame(FRAME);
    Heard();
    EXPECT_FLOAT_EQ(Heard().Left(0), 0.5f);
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndAOneShotEnds) {
    AudioSource& loop = MakeSource();
    loop.loop = true;
    loop.Play();
    AudioSource& shot = MakeSource();
    shot.Play();
    for (int frame = 0; frame < 100; ++frame) EngineLoop::Frame(FRAME);  // two seconds
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_FALSE(shot.IsPlaying());
    // The shot ended after 25 of the 100 frames; were it still sounding, it would add to the
    // loop's 0.5.
    EXPECT_FLOAT_EQ(Heard().Left(0), 0.5f) << "only the loop is left";
}

TEST_F(AudioSourceTest, StoppingDisablingOrDestroyingSilencesTheSource) {
    AudioSource& stopped = MakeSource();
    AudioSource& disabled = MakeSource();
    AudioSource& destroyed = MakeSource();
    // Looping rules out that a voice ends by itself, so the silence must come from the three calls
    // below.
    for (AudioSource* s : {&stopped, &disabled, &destroyed}) {
        s->loop = true;
        s->Play();
    }
    stopped.Stop();
    disabled.SetEnabled(false);
    // The reference must not be used once its object is gone, so this source is checked through
    // the mixer's voice count.
    SceneManager::Active().Destroy(destroyed.Object());
    EngineLoop::Frame(FRAME);
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_EQ(Audio::Mixer().PlayingVoices(), 0);
    EXPECT_TRUE(Heard().Silent());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWithTheObjectAndPlayRestarts) {
    SceneObject& object = SceneManager::Active().CreateObject("Jingle");
    // Inactive while the component is added, so clip and playOnEnable are set before
    // SetActive(true) enables it.
    object.SetActive(false);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = clip_.get();
    source.playOnEnable = true;
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    for (int frame = 0; frame < 20; ++frame) EngineLoop::Frame(FRAME);  // 0.4 of its 0.5 s
    // Without a restart the clip would run out 0.1 s into the next 0.4 s.
    source.Play();
    for (int frame = 0; frame < 20; ++frame) EngineLoop::Frame(FRAME);
    EXPECT_TRUE(source.IsPlaying()) << "the second Play began again from the start";
    EXPECT_EQ(Audio::Mixer().PlayingVoices(), 1);
}

TEST_F(AudioSourceTest, APlacedSourceFollowsItsObjectAroundTheListener) {
    AudioSource& source = MakeSource(Vector3(-5, 0, 0));
    source.spatial = true;
    source.loop = true;
    source.maxDistance = 50.0f;
    source.Play();
    auto left = Heard();
    EXPECT_GT(left.PeakLeft(), left.PeakRight());

    source.GetTransform().SetPosition(Vector3(5, 0, 0));
    EngineLoop::Frame(FRAME);
    Heard();
    auto right = Heard();
    EXPECT_GT(right.PeakRight(), right.PeakLeft());
    EXPECT_NEAR(right.PeakRight(), left.PeakLeft(), 1e-5f) << "the same distance on the other side";

    // Straight ahead at 80, past the limit of 50: the gain drops to zero but the voice is kept.
    source.GetTransform().SetPosition(Vector3(0, 0, 80));
    EngineLoop::Frame(FRAME);
    Heard();
    EXPECT_TRUE(Heard().Silent()) << "beyond its maximum distance";
    EXPECT_TRUE(source.IsPlaying()) << "and back in earshot it is still there";
}

TEST_F(AudioSourceTest, AOneShotOnASourcePlaysToItsEndOnItsOwn) {
    AudioSource& source = MakeSource();
    source.volume = 0.5f;
    auto click = ConstantClip(1000, 0.4f);
    source.PlayOneShot(click.get(), 0.5f);
    // Stop ends the source's own voice only. The click sounds on at 0.4 * 0.5 * 0.5 = 0.1, and
    // IsPlaying does not count it.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    auto heard = Heard();
    EXPECT_FLOAT_EQ(heard.Left(0), 0.1f);
    source.PlayOneShot(nullptr);
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace

/*
 * Plays clips through an AudioMixer, renders short blocks and checks the samples and the voice
 * handles. Most clips hold one constant level, so an output sample shows directly which gain, pan
 * and volume were applied. The cases cover single voices first, then the full pool and handles
 * whose voice has gone. The last ones check that mixing allocates no memory and that one thread
 * may play and stop voices while another mixes.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/allocation_counter.h"
#include "mix_buffer.h"

using namespace engine;
using audio_test::ConstantClip;
using audio_test::RATE;
using audio_test::Render;

namespace {

// The left and right levels are those expected from a clip held at 0.5.
struct PanCase {
    float gain;
    float pan;
    float left;
    float right;
};

TEST(AudioMixerTest, AVoiceSoundsAtItsGainAndPan) {
    // Pan lowers only the side it moves away from. For gain 0.8 and pan -0.5 the left is 0.5 × 0.8
    // = 0.4 and the right is half of that, 0.2.
    const PanCase cases[] = {
        {1.0f, 0.0f, 0.5f, 0.5f},    // centre: the clip's own level on both sides
        {0.5f, 0.0f, 0.25f, 0.25f},  // centre, half gain
        {1.0f, -1.0f, 0.5f, 0.0f},   // hard left
        {1.0f, 1.0f, 0.0f, 0.5f},    // hard right
        {0.8f, -0.5f, 0.4f, 0.2f},   // half left: the far side loses half
        {1.0f, 7.0f, 0.0f, 0.5f},    // pan beyond the edge is held at the edge
    };
    auto clip = ConstantClip(RATE, 0.5f);
    for (const PanCase& c : cases) {
        AudioMixer mixer(RATE);
        mixer.Play(*clip, VoiceSettings{c.gain, c.pan, 1.0f}, false);
        auto block = Render(mixer, 256);
        // One side is read at the first frame and the other at the last, so a new voice must have
        // its full level at once and hold it through the block.
        EXPECT_FLOAT_EQ(block.Left(0), c.left) << "gain " << c.gain << " pan " << c.pan;
        EXPECT_FLOAT_EQ(block.Right(255), c.right) << "gain " << c.gain << " pan " << c.pan;
    }
}

TEST(AudioMixerTest, VoicesAddUpAndALoudSumIsLimitedUnderFullScale) {
    auto clip = ConstantClip(RATE, 0.3f);
    AudioMixer mixer(RATE);
    mixer.Play(*clip, {}, false);
    mixer.Play(*clip, {}, false);
    EXPECT_FLOAT_EQ(Render(mixer, 64).Left(10), 0.6f);
    // Five voices at 0.3 now add up to 1.5, while the two before gave 0.6 and had to pass
    // unchanged.
    for (int i = 0; i < 3; ++i) mixer.Play(*clip, {}, false);
    auto loud = Render(mixer, 4096);
    EXPECT_LE(loud.PeakLeft(), 1.0f);
    // Read late in the block, when the limiter has had time to settle. The peak check above covers
    // the start, where the sum is still being brought down.
    EXPECT_NEAR(loud.Left(4000), OutputLimiter::THRESHOLD, 1e-3f) << "1.5 brought down to the threshold";
}

TEST(AudioMixerTest, MasterVolumeScalesEverythingAndZeroIsSilence) {
    auto clip = ConstantClip(RATE, 0.5f);
    AudioMixer mixer(RATE);
    mixer.Play(*clip, {}, true);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(mixer, 128).Right(5), 0.25f);
    mixer.SetMasterVolume(0.0f);
    EXPECT_TRUE(Render(mixer, 128).Silent());
    mixer.SetMasterVolume(-3.0f);  // nonsense reads as silence, not as an inverted signal
    EXPECT_TRUE(Render(mixer, 128).Silent());
    mixer.SetMasterVolume(1.0f);
    // The level is back in full by frame 5, so the master volume does not glide over the block as
    // a voice's own change does.
    EXPECT_FLOAT_EQ(Render(mixer, 128).Right(5), 0.5f) << "the voice played on unheard";
}

struct LengthCase {
    int clipRate;
    float pitch;
    int expectedFrames;
};

TEST(AudioMixerTest, PitchAndClipRateSetHowLongAOneShotLasts) {
    // The length is the clip's 1000 frames × RATE / clip rate / pitch. In the last row the half
    // rate doubles it and the pitch halves it again, back to 1000.
    const LengthCase cases[] = {
        {RATE, 1.0f, 1000},      // as recorded
        {RATE, 2.0f, 500},       // an octave up in half the time
        {RATE, 0.5f, 2000},      // an octave down in twice the time
        {RATE / 2, 1.0f, 2000},  // a 24 kHz clip is resampled, not played fast
        {RATE / 2, 2.0f, 1000},  // both at once
    };
    for (const LengthCase& c : cases) {
        auto clip = ConstantClip(1000, 0.5f, c.clipRate);
        AudioMixer mixer(RATE);
        VoiceHandle voice = mixer.Play(*clip, VoiceSettings{1.0f, 0.0f, c.pitch}, false);
        // One block is longer than the longest case, 2000 frames, so each voice ends inside it and
        // must be gone afterwards.
        auto block = Render(mixer, 4096);
        EXPECT_EQ(block.SoundingFrames(), c.expectedFrames) << "rate " << c.clipRate << " pitch " << c.pitch;
        EXPECT_FALSE(mixer.IsPlaying(voice));
        EXPECT_EQ(mixer.PlayingVoices(), 0);
    }
}

TEST(AudioMixerTest, ResamplingInterpolatesBetweenSamples) {
    auto ramp = std::make_unique<AudioClip>("Ramp", RATE, std::vector<float>{0.0f, 0.4f, 0.8f});
    AudioMixer mixer(RATE);
    // At half pitch the clip is read at 0, 0.5, 1 and 1.5, so frame 1 lies halfway between 0 and
    // 0.4, and frame 3 halfway between 0.4 and 0.8.
    mixer.Play(*ramp, VoiceSettings{1.0f, 0.0f, 0.5f}, false);
    auto block = Render(mixer, 8);
    EXPECT_FLOAT_EQ(block.Left(1), 0.2f);
    EXPECT_FLOAT_EQ(block.Left(3), 0.6f);
}

TEST(AudioMixerTest, ALoopKeepsSoundingAcrossManyBlocksUntilStopped) {
    auto clip = ConstantClip(300, 0.5f);  // far shorter than a block
    AudioMixer mixer(RATE);
    // At pitch 1.7 a pass takes about 176.5 output frames, so the join falls between frames and at
    // a different place in each block. No frame may drop out there, nor may the level rise above
    // 0.5.
    VoiceHandle voice = mixer.Play(*clip, VoiceSettings{1.0f, 0.0f, 1.7f}, true);
    for (int b = 0; b < 20; ++b) {
        auto block = Render(mixer, 1024);
        ASSERT_EQ(block.SoundingFrames(), 1024) << "block " << b;
        EXPECT_FLOAT_EQ(block.Peak(0, 0, 1024), 0.5f);
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped for the game at once";
    EXPECT_TRUE(Render(mixer, 1024).Silent());
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST(AudioMixerTest, StopAllAndStaleHandlesAreHarmless) {
    auto clip = ConstantClip(RATE, 0.5f);
    AudioMixer mixer(RATE);
    VoiceHandle first = mixer.Play(*clip, {}, true);
    mixer.Play(*clip, {}, true);
    mixer.StopAll();
    EXPECT_TRUE(Render(mixer, 64).Silent());
    VoiceHandle next = mixer.Play(*clip, VoiceSettings{0.5f, 0.0f, 1.0f}, true);
    EXPECT_EQ(next.slot, first.slot) << "the freed slot is used again";
    mixer.Stop(first);  // the old run's handle must not stop the new run in its slot
    // Had this reached the new voice, its gain would fall to zero and the 0.25 expected at the
    // end, 0.5 × 0.5, would not be there.
    mixer.Change(first, VoiceSettings{0.0f, 0.0f, 1.0f});
    mixer.Stop(VoiceHandle{});
    // A handle with a slot past the end of the pool must be ignored, not used as an index.
    mixer.Stop(VoiceHandle{AudioMixer::MAX_VOICES + 5, 1});
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_FLOAT_EQ(Render(mixer, 64).Left(10), 0.25f);
}

TEST(AudioMixerTest, AChangeGlidesToItsNewGainWithinOneBlock) {
    auto clip = ConstantClip(RATE, 0.8f);
    AudioMixer mixer(RATE);
    VoiceHandle voice = mixer.Play(*clip, VoiceSettings{1.0f, 0.0f, 1.0f}, true);
    // The voice sounds for one block first, so that the change has a current gain to glide from.
    Render(mixer, 100);
    mixer.Change(voice, VoiceSettings{0.0f, 0.0f, 1.0f});
    auto glide = Render(mixer, 100);
    EXPECT_GT(glide.Left(0), 0.72f) << "no jump, which would click";
    // The glide is even over the 100 frames: halfway through, 0.8 has fallen to 0.4, and the last
    // frame is at the new gain.
    EXPECT_NEAR(glide.Left(49), 0.4f, 0.016f);
    EXPECT_NEAR(glide.Left(99), 0.0f, 1e-5f);
    EXPECT_TRUE(Render(mixer, 100).Silent());
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "a silent voice is still playing";
}

TEST(AudioMixerTest, AFullPoolGivesUpItsQuietestVoiceThenItsOldest) {
    auto clip = ConstantClip(RATE, 0.01f);
    AudioMixer mixer(RATE);
    std::vector<VoiceHandle> voices;
    // Voice 7 alone is quieter, at 0.1, and the others are equal, so the first voice to go is
    // decided by gain and the second by age.
    for (int i = 0; i < AudioMixer::MAX_VOICES; ++i)
        voices.push_back(mixer.Play(*clip, VoiceSettings{i == 7 ? 0.1f : 0.5f, 0.0f, 1.0f}, true));
    VoiceHandle loud = mixer.Play(*clip, VoiceSettings{1.0f, 0.0f, 1.0f}, true);
    EXPECT_FALSE(mixer.IsPlaying(voices[7])) << "the quietest voice made room";
    EXPECT_TRUE(mixer.IsPlaying(loud));
    VoiceHandle next = mixer.Play(*clip, VoiceSettings{1.0f, 0.0f, 1.0f}, true);
    EXPECT_FALSE(mixer.IsPlaying(voices[0])) << "among equals the oldest went";
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
    EXPECT_TRUE(mixer.IsPlaying(next));
    EXPECT_EQ(mixer.PlayingVoices(), AudioMixer::MAX_VOICES);
    // The mix holds exactly a full pool's worth of voices.
    const float expected = 0.01f * (0.5f * (AudioMixer::MAX_VOICES - 2) + 2.0f);
    EXPECT_NEAR(Render(mixer, 64).Left(3), expected, 1e-4f);
}

TEST(AudioMixerTest, HundredsOfOneShotsAtOnceNeverBreakThePool) {
    auto clip = ConstantClip(200, 0.001f);
    AudioMixer mixer(RATE);
    // The gains run from 0 to 0.9 over and over, so the pool has to choose a voice to give up
    // again and again, silent ones included.
    for (int i = 0; i < 500; ++i) mixer.Play(*clip, VoiceSettings{(i % 10) / 10.0f, 0.0f, 1.0f}, false);
    EXPECT_EQ(mixer.PlayingVoices(), AudioMixer::MAX_VOICES);
    auto block = Render(mixer, 1024);
    // All the voices left start with this block and last 200 frames, so they end together and the
    // pool is empty after it.
    EXPECT_EQ(block.SoundingFrames(), 200);
    EXPECT_EQ(mixer.PlayingVoices(), 0);
}

TEST(AudioMixerTest, AdvancingWithoutOutputEndsOneShotsOnTimeAndKeepsLoops) {
    auto clip = ConstantClip(1000, 0.5f);
    AudioMixer mixer(RATE);
    VoiceHandle shot = mixer.Play(*clip, {}, false);
    VoiceHandle loop = mixer.Play(*clip, {}, true);
    // One frame short of the clip's 1000, the voice must still be playing, and the next single
    // frame ends it.
    mixer.Advance(999);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(shot));
    mixer.Advance(100000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST(AudioMixerTest, MixingAndCommandsAllocateNothing) {
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    auto clip = ConstantClip(RATE, 0.01f);
    AudioMixer mixer(RATE);
    std::vector<float> out(2 * 1024);
    std::vector<VoiceHandle> voices(32);
    // Counting starts after the clip, the mixer and the vectors are built, so only the calls in
    // the loop are measured.
    test_support::AllocationCounter counter;
    for (int block = 0; block < 50; ++block) {
        for (VoiceHandle& v : voices) {
            // Every tenth block restarts all 32 voices, and the other blocks only change them. The
            // first round stops handles that were never played, which must do nothing.
            if (block % 10 == 0) {
                mixer.Stop(v);
                v = mixer.Play(*clip, VoiceSettings{0.5f, -0.3f, 1.3f}, true);
            }
            mixer.Change(v, VoiceSettings{0.5f, 0.2f, 0.9f + 0.01f * block});
        }
        mixer.Mix(out.data(), 1024);
    }
    EXPECT_EQ(counter.Count(), 0);
    // After five rounds of restarts there are still 32 voices, so each stop gave back its place.
    EXPECT_EQ(mixer.PlayingVoices(), 32);
}

// The game thread plays and stops while another thread mixes, as with the sound card's callback: the
// pool's bookkeeping must come out straight.
TEST(AudioMixerTest, PlayingFromOneThreadWhileAnotherMixesKeepsThePoolConsistent) {
    auto clip = ConstantClip(700, 0.01f);
    AudioMixer mixer(RATE);
    std::atomic<bool> done{false};
    std::thread audioThread([&] {
        std::vector<float> out(2 * 256);
        while (!done.load()) mixer.Mix(out.data(), 256);
    });
    std::vector<VoiceHandle> loops;
    for (int i = 0; i < 20000; ++i) {
        VoiceHandle v = mixer.Play(*clip, VoiceSettings{0.1f + (i % 7) * 0.1f, 0.0f, 1.0f}, i % 3 == 0);
        // A loop starts on every third pass but one is stopped only on every fifth, so more start
        // than are stopped by hand. Some handles kept here may belong to voices the full pool has
        // already given up, and stopping those must do no harm.
        if (i % 3 == 0) loops.push_back(v);
        if (i % 5 == 0 && !loops.empty()) {
            mixer.Stop(loops.back());
            loops.pop_back();
        }
        if (i % 64 == 0) std::this_thread::yield();  // let the ring drain
    }
    // Called while the other thread may still be mixing, so this stop also has to hold against a
    // block in progress.
    mixer.StopAll();
    done = true;
    audioThread.join();
    EXPECT_EQ(mixer.PlayingVoices(), 0);
    std::vector<float> out(2 * 256);
    // Mixed from this thread only after the other has been joined, so two threads never mix at
    // once.
    mixer.Mix(out.data(), 256);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

}  // namespace

// The sounds the game ships, loaded from the real resources and mixed as the game will use them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "mix_buffer.h"

using namespace engine;

namespace {

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot("");
        Audio::Reset();
    }
    void TearDown() override { Audio::Reset(); }
};

struct ShippedSound {
    const char* name;
    float minSeconds;
    float maxSeconds;
    bool loop;
};

const ShippedSound SOUNDS[] = {
    {"EngineLoop", 0.2f, 2.0f, true},       {"TyreSqueal", 0.2f, 2.0f, true},
    {"CountdownBeep", 0.1f, 0.4f, false},   {"GoTone", 0.3f, 1.0f, false},
    {"CheckpointChime", 0.3f, 1.0f, false}, {"SpeedTrap", 0.4f, 1.2f, false},
    {"CrashThump", 0.2f, 0.8f, false},      {"CrashThumpHeavy", 0.2f, 0.8f, false},
    {"ButtonClick", 0.01f, 0.1f, false},    {"MenuMusic", 8.0f, 20.0f, true},
    {"RaceMusicHarbourRun", 60.0f, 90.0f, true},
    {"RaceMusicCanyonDrive", 60.0f, 90.0f, true},
};

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (int i = 0; i < clip.Frames(); ++i) peak = std::max(peak, std::abs(clip.Samples()[i]));
    return peak;
}

// The largest step between neighbouring samples anywhere in the clip.
float LargestStep(const AudioClip& clip) {
    float step = 0.0f;
    for (int i = 1; i < clip.Frames(); ++i)
        step = std::max(step, std::abs(clip.Samples()[i] - clip.Samples()[i - 1]));
    return step;
}

TEST_F(GameSoundsTest, EverySoundLoadsAndEndsWithoutAClick) {
    LogCapture log;
    for (const ShippedSound& sound : SOUNDS) {
        const AudioClip* clip = Audio::LoadClip(sound.name);
        ASSERT_NE(clip, nullptr) << sound.name;
        EXPECT_GE(clip->LengthSeconds(), sound.minSeconds) << sound.name;
        EXPECT_LE(clip->LengthSeconds(), sound.maxSeconds) << sound.name;
        EXPECT_GT(Peak(*clip), 0.3f) << sound.name << " is too quiet to be heard over the music";
        EXPECT_LT(Peak(*clip), 0.95f) << sound.name << " leaves no headroom";
        const float first = clip->Samples()[0], last = clip->Samples()[clip->Frames() - 1];
        if (sound.loop) {
            // Going round, the last sample leads into the first as smoothly as any two neighbours.
            EXPECT_LE(std::abs(first - last), LargestStep(*clip)) << sound.name;
        } else {
            EXPECT_LT(std::abs(last), 0.01f) << sound.name << " stops short";
        }
    }
    EXPECT_TRUE(log.Lines().empty());
}

// The beep's energy over a stretch of the render, as an RMS level.
float Level(const audio_test::StereoBlock& block, float fromSeconds, float toSeconds) {
    const int from = static_cast<int>(fromSeconds * audio_test::RATE);
    const int to = static_cast<int>(toSeconds * audio_test::RATE);
    double sum = 0.0;
    for (int i = from; i < to; ++i) sum += static_cast<double>(block.Left(i)) * block.Left(i);
    return static_cast<float>(std::sqrt(sum / (to - from)));
}

// Zero crossings per second over a stretch: twice the frequency of a plain tone.
float Crossings(const audio_test::StereoBlock& block, float fromSeconds, float toSeconds) {
    const int from = static_cast<int>(fromSeconds * audio_test::RATE);
    const int to = static_cast<int>(toSeconds * audio_test::RATE);
    int crossings = 0;
    for (int i = from + 1; i < to; ++i) crossings += (block.Left(i - 1) < 0.0f) != (block.Left(i) < 0.0f);
    return static_cast<float>(crossings) / (toSeconds - fromSeconds);
}

// Mixes a race start in 1024-frame blocks, as the sound card would take it: three beeps a second apart,
// then the start tone, over the race music. Set RACER_SAVE_COUNTDOWN to a path to keep the render as a
// WAV file and listen to it.
TEST_F(GameSoundsTest, ACountdownRendersAsThreeBeepsAndAHigherStartTone) {
    AudioMixer mixer(audio_test::RATE);
    const AudioClip* beep = Audio::LoadClip("CountdownBeep");
    const AudioClip* go = Audio::LoadClip("GoTone");
    const AudioClip* music = Audio::LoadClip("RaceMusicHarbourRun");
    ASSERT_TRUE(beep && go && music);
    constexpr int BLOCK = 1024;
    const int blocks = 4 * audio_test::RATE / BLOCK + 1;
    audio_test::StereoBlock render(blocks * BLOCK);
    audio_test::StereoBlock musicOnly(blocks * BLOCK);
    AudioMixer musicMixer(audio_test::RATE);
    mixer.Play(*music, VoiceSettings{0.1f, 0.0f, 1.0f}, true);
    musicMixer.Play(*music, VoiceSettings{0.1f, 0.0f, 1.0f}, true);
    int nextCue = 0;
    for (int b = 0; b < blocks; ++b) {
        const float now = static_cast<float>(b * BLOCK) / audio_test::RATE;
        if (nextCue < 4 && now >= static_cast<float>(nextCue)) {
            mixer.Play(nextCue < 3 ? *beep : *go, VoiceSettings{}, false);
            ++nextCue;
        }
        mixer.Mix(render.samples.data() + 2 * b * BLOCK, BLOCK);
        musicMixer.Mix(musicOnly.samples.data() + 2 * b * BLOCK, BLOCK);
    }
    if (const char* path = std::getenv("RACER_SAVE_COUNTDOWN")) {
        std::vector<std::int16_t> pcm;
        for (float s : render.samples) pcm.push_back(static_cast<std::int16_t>(s * 32767.0f));
        std::ofstream(path, std::ios::binary) << audio_test::WavBytes(pcm, audio_test::RATE, 2);
    }

    const float musicLevel = Level(musicOnly, 0.3f, 0.9f);
    EXPECT_GT(musicLevel, 0.0f);
    for (int second = 0; second < 4; ++second) {
        const float at = static_cast<float>(second) + 0.03f;
        EXPECT_GT(Level(render, at, at + 0.1f), 4.0f * musicLevel) << "cue " << second << " stands out";
        EXPECT_NEAR(Level(render, at + 0.65f, at + 0.95f), Level(musicOnly, at + 0.65f, at + 0.95f), 1e-3f)
            << "only the music between cues " << second << " and " << second + 1;
    }
    EXPECT_GT(Crossings(render, 3.03f, 3.13f), 1.5f * Crossings(render, 0.03f, 0.13f)) << "GO is higher";
    EXPECT_GT(render.PeakLeft(), 0.5f);
    EXPECT_LE(render.PeakLeft(), 1.0f);
}

// The engine note the car will bend with its speed: over the range the loop is made for, a higher pitch
// means a higher note, and the loop never runs dry.
TEST_F(GameSoundsTest, TheEngineLoopRisesWithPitchAcrossItsRange) {
    const AudioClip* engineLoop = Audio::LoadClip("EngineLoop");
    ASSERT_NE(engineLoop, nullptr);
    float previous = 0.0f;
    for (float pitch : {0.6f, 1.0f, 1.6f, 2.4f}) {
        AudioMixer mixer(audio_test::RATE);
        mixer.Play(*engineLoop, VoiceSettings{1.0f, 0.0f, pitch}, true);
        audio_test::StereoBlock block(audio_test::RATE);
        mixer.Mix(block.samples.data(), block.Frames());
        const float crossings = Crossings(block, 0.0f, 1.0f);
        EXPECT_GT(crossings, previous * 1.2f) << "pitch " << pitch;
        EXPECT_EQ(block.SoundingFrames(), block.Frames()) << "pitch " << pitch;
        previous = crossings;
    }
}

}  // namespace

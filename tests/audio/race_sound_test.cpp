// What a player hears at the start of a real race: the game's own scenes, with a sound card stand-in
// that keeps everything the mixer renders, frame by frame, as the sound card would have played it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/allocation_counter.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/engine_loop.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/race/new_control_trigger.h"
#include "game/race/race_events.h"
#include "game/race/race_manager.h"
#include "game/race/race_runner.h"
#include "game/settings/new_control_tutorial_manager.h"
#include "game/settings/settings_manager.h"
#include "game/audio/car_sounds.h"
#include "game/audio/sound_manager.h"
#include "mix_buffer.h"
#include "race/race_fixture.h"

namespace {

constexpr float FRAME = 0.02f;

// Pulls each frame's share of sound from the mixer into one long stereo recording.
class RecordingDevice : public engine::AudioDevice {
public:
    explicit RecordingDevice(std::vector<float>& out) : out_(out) {}
    int Open() override { return audio_test::RATE; }
    void Start(engine::AudioMixer&) override {}
    void Close() override {}
    void Update(engine::AudioMixer& mixer, float realSeconds) override {
        pending_ += realSeconds * audio_test::RATE;
        const int frames = static_cast<int>(pending_);
        pending_ -= frames;
        const std::size_t at = out_.size();
        out_.resize(at + 2 * static_cast<std::size_t>(frames));
        mixer.Mix(out_.data() + at, frames);
    }
    const char* Name() const override { return "recording"; }

private:
    std::vector<float>& out_;
    double pending_ = 0.0;
};

class RaceSoundTest : public racetest::RaceWorld {
protected:
    void SetUp() override {
        RaceWorld::SetUp();
        RegisterScenes();
        engine::Audio::Reset();
    }
    void TearDown() override {
        engine::Audio::Reset();
        RaceWorld::TearDown();
    }

    // Records the first `seconds` of a race on the Harbour, noting where in the recording each step of
    // the countdown (3, 2, 1, GO) fell.
    void RecordRaceStart(float seconds) {
        OpenRace();
        Record(seconds);
        game::RaceEvents::OnCountdownStep.Remove(this);
    }

    void OpenRace() {
        engine::Audio::UseDevice(std::make_unique<RecordingDevice>(recording_));
        game::RaceRunSettings race;
        race.opponents = 3;
        race.laps = 1;
        game::RaceRunner::WriteRacePreferences(race);
        game::RaceEvents::OnCountdownStep.Add(this, [this](int step) {
            if (step >= game::RaceEvents::COUNTDOWN_GO) cues_.push_back(Seconds());
        });
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(race.track));
    }

    static void Record(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) engine::EngineLoop::Frame(FRAME);
    }

    float Seconds() const { return static_cast<float>(recording_.size() / 2) / audio_test::RATE; }

    // RMS of the left channel over [from, to) seconds of the recording.
    float Level(float from, float to) const {
        const auto first = static_cast<std::size_t>(from * audio_test::RATE);
        const auto last = std::min(static_cast<std::size_t>(to * audio_test::RATE), recording_.size() / 2);
        double sum = 0.0;
        for (std::size_t i = first; i < last; ++i)
            sum += static_cast<double>(recording_[2 * i]) * recording_[2 * i];
        return last > first ? static_cast<float>(std::sqrt(sum / static_cast<double>(last - first))) : 0.0f;
    }

    // Zero crossings per second over [from, to): with one note in front, twice its frequency.
    float Crossings(float from, float to) const {
        const auto first = static_cast<std::size_t>(from * audio_test::RATE);
        const auto last = static_cast<std::size_t>(to * audio_test::RATE);
        int crossings = 0;
        for (std::size_t i = first + 1; i < last; ++i)
            crossings += (recording_[2 * i - 2] < 0.0f) != (recording_[2 * i] < 0.0f);
        return static_cast<float>(crossings) / (to - from);
    }

    float Peak() const {
        float peak = 0.0f;
        for (float s : recording_) peak = std::max(peak, std::abs(s));
        return peak;
    }

    std::vector<float> recording_;
    std::vector<float> cues_;  // seconds into the recording
};

// Without music the only sounds between the countdown's beeps are the cars' engines on the grid (the
// tyres are quiet while nothing slides); once the race is under way the engines' note rises.
TEST_F(RaceSoundTest, TheCountdownStandsOutOverTheEnginesIdlingOnTheGrid) {
    game::SettingsManager::SetMusic(false);
    RecordRaceStart(12.0f);
    ASSERT_EQ(cues_.size(), 4u) << "3, 2, 1 and GO";
    for (std::size_t i = 0; i < cues_.size(); ++i) {
        const float cue = cues_[i];
        const float engines = Level(cue - 0.4f, cue - 0.05f);
        EXPECT_GT(engines, 1e-3f) << "engines idle before cue " << i;
        EXPECT_GT(Level(cue, cue + 0.12f), 3.0f * engines) << "cue " << i << " is heard over the engines";
    }
    const float go = cues_.back();
    EXPECT_GT(Level(go + 3.0f, go + 4.0f), 1e-3f) << "engines once racing";
    EXPECT_GT(Crossings(go + 3.0f, go + 4.0f), 1.5f * Crossings(cues_[0] - 0.4f, cues_[0] - 0.05f))
        << "the engine note rises with the pack's speed";
}

TEST_F(RaceSoundTest, WithEffectsAndMusicOffTheRaceStartIsSilent) {
    game::SettingsManager::SetMusic(false);
    game::SettingsManager::SetFx(false);
    RecordRaceStart(10.0f);
    ASSERT_EQ(cues_.size(), 4u);
    ASSERT_GT(Seconds(), 9.0f);
    EXPECT_EQ(Peak(), 0.0f);
}

// The race music plays under the race whatever the effects do.
TEST_F(RaceSoundTest, MusicAloneIsHeardWithEffectsOff) {
    game::SettingsManager::SetFx(false);
    RecordRaceStart(10.0f);
    ASSERT_EQ(cues_.size(), 4u);
    const float go = cues_.back();
    EXPECT_GT(Level(go + 0.5f, go + 1.5f), 1e-3f);
    // Without effects a beep adds nothing to the music around it.
    EXPECT_LT(Level(cues_[0], cues_[0] + 0.12f), 2.0f * Level(cues_[0] - 0.4f, cues_[0] - 0.05f));
}

// A touch-zones hint holds the race all but still: the engines fall quiet under it and come back as they
// were when the player goes on.
TEST_F(RaceSoundTest, AHintHoldingTheRaceHushesTheEnginesUntilThePlayerGoesOn) {
    game::SettingsManager::SetMusic(false);
    engine::Prefs::SetInt(game::NewControlTrigger::TYPE_CONTROL_KEY, game::NewControlTrigger::TOUCH_ZONES);
    OpenRace();
    auto* hint = engine::SceneManager::Active().FindComponent<game::NewControlTutorialManager>(true);
    ASSERT_NE(hint, nullptr);
    for (float t = 0.0f; engine::Time::TimeScale() > game::CarSounds::STILL_TIME_SCALE; t += FRAME) {
        ASSERT_LT(t, 60.0f) << "no hint held the race";
        engine::EngineLoop::Frame(FRAME);
    }
    const float heldAt = Seconds();
    Record(2.0f);
    hint->ClosePanel();
    const float goesOnAt = Seconds();
    Record(1.5f);
    game::RaceEvents::OnCountdownStep.Remove(this);

    const float hush = game::CarSounds::HUSH_SECONDS + 0.05f;
    const float before = Level(heldAt - 0.6f, heldAt);
    ASSERT_GT(before, 1e-3f) << "engines heard as the hint comes up";
    EXPECT_LT(Level(heldAt + hush, heldAt + 2.0f), 0.02f * before) << "quiet while the race is held";
    const float after = Level(goesOnAt + hush, goesOnAt + hush + 0.6f);
    EXPECT_GT(after, 0.5f * before) << "back when the player goes on";
    EXPECT_LT(after, 2.0f * before) << "back as they were, not louder";
}

// The sounds' own per-frame work in a running race: following each car and sending the changes on.
TEST_F(RaceSoundTest, TheCarsSoundsAllocateNothingFromFrameToFrame) {
    if (!test_support::AllocationCounter::Available()) GTEST_SKIP() << "allocations are not counted here";
    RecordRaceStart(11.0f);
    std::vector<game::CarSounds*> cars;
    engine::SceneManager::Active().FindComponents(cars);
    ASSERT_EQ(cars.size(), 4u);
    std::vector<engine::AudioSource*> sources;
    engine::SceneManager::Active().FindComponents(sources);
    game::SoundManager& sound = *game::SoundManager::instance;
    test_support::AllocationCounter counter;
    for (int frame = 0; frame < 50; ++frame) {
        for (game::CarSounds* car : cars) car->OnFrame();
        for (engine::AudioSource* source : sources) source->OnLateFrame();
        sound.PlayDefaultSound(sound.checkpointSound);
    }
    EXPECT_EQ(counter.Count(), 0);
}

// A full grid through the countdown and a minute of racing, music and effects on, as the sound card
// would have played it: a crash in the pack over the music went well past full scale before the mix had a
// limiter. Prints what the limiter did; set RACER_SAVE_RACE to a path to keep the recording as a WAV file.
TEST_F(RaceSoundTest, AFullGridThroughTheStartAndAMinuteOfRacingNeverClips) {
    game::RaceRunSettings race;
    game::RaceRunner::WriteRacePreferences(race);
    game::RaceManager::seedOverride = race.seed;
    engine::Audio::UseDevice(std::make_unique<RecordingDevice>(recording_));
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(race.track));
    Record(71.0f);
    if (const char* path = std::getenv("RACER_SAVE_RACE")) {
        std::vector<std::int16_t> pcm;
        for (float s : recording_) pcm.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
        std::ofstream(path, std::ios::binary) << audio_test::WavBytes(pcm, audio_test::RATE, 2);
    }
    const engine::LimiterReport& limiter = engine::Audio::Mixer().Limiting();
    const auto seconds = [](std::uint64_t frames) { return static_cast<double>(frames) / audio_test::RATE; };
    std::printf("%.1f s mixed: sum peak %.3f, %.3f s of it at or over full scale; output peak %.3f; limited "
                "for %.3f s, bent at the knee for %.4f s, lowest gain %.3f\n",
                seconds(limiter.frames), limiter.inputPeak, seconds(limiter.overFrames), limiter.outputPeak,
                seconds(limiter.limitedFrames), seconds(limiter.bentFrames), limiter.lowestGain);
    ASSERT_GT(Seconds(), 70.0f);
    EXPECT_LE(Peak(), engine::OutputLimiter::CEILING);
    EXPECT_GT(Level(30.0f, 60.0f), 0.01f) << "the race is heard";
}

// The race music takes its pieces in turn: each race begins with the piece after the last one heard,
// and a race that outlasts a piece goes straight on to the next, the music never falling silent.
TEST_F(RaceSoundTest, RacesTakeTheMusicPiecesInTurnAndALongRaceMovesOnToTheNext) {
    const engine::AudioClip* first = engine::Audio::LoadClip("RaceMusicHarbourRun");
    const engine::AudioClip* second = engine::Audio::LoadClip("RaceMusicCanyonDrive");
    ASSERT_TRUE(first && second);
    auto piece = [] { return game::SoundManager::instance->MusicPiece(); };
    game::SettingsManager::SetFx(false);  // the music alone, so a gap in it would be heard

    RecordRaceStart(12.0f);
    EXPECT_EQ(piece(), first);
    const float firstEnds = Seconds() + first->LengthSeconds() - 12.0f;
    while (piece() == first && Seconds() < firstEnds + 1.0f) Record(FRAME);
    ASSERT_EQ(piece(), second) << "the first piece has ended: the next follows";
    const float handOver = Seconds();
    EXPECT_GT(handOver, firstEnds - 4.0f) << "not before the first piece was over";
    Record(2.0f);
    for (float at = handOver - 2.0f; at < handOver + 2.0f; at += 0.25f)
        EXPECT_GT(Level(at, at + 0.25f), 1e-3f) << "music at " << at << " s";

    RecordRaceStart(12.0f);
    EXPECT_EQ(piece(), first) << "the next race goes on with the piece after the last one heard";
    RecordRaceStart(12.0f);
    EXPECT_EQ(piece(), second);
}

// Headless, the game's scenes play their sounds into the null device: no sound card is opened.
TEST_F(RaceSoundTest, AHeadlessRaceOpensNoAudioDevice) {
    game::RaceRunSettings race;
    race.opponents = 3;
    race.laps = 1;
    game::RaceRunner::WriteRacePreferences(race);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(race.track));
    for (int frame = 0; frame < 100; ++frame) engine::EngineLoop::Frame(FRAME);
    EXPECT_STREQ(engine::Audio::Device().Name(), "none");
    EXPECT_GT(engine::Audio::Mixer().PlayingVoices(), 0) << "the engines play, unheard";
}

}  // namespace

// Race sound: which cue of the start begins the music, the clip each announcement of the race plays,
// the sounds each car is given and the silence of a paused race.

#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "game/race/race_events.h"
#include "game/audio/car_sounds.h"
#include "ui/ui_fixture.h"

namespace {

using game::MusicCue;
using game::RaceEvents;
using game::SoundManager;

class SoundManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Audio::Reset();
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::Audio::Reset();
    }
    SoundManager& Open(SoundManager::MusicStart musicStart) {
        SoundManager* sound = nullptr;
        UiTest::Open("Race", [&sound, musicStart](engine::Scene& scene) {
            sound = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
            sound->musicStart = musicStart;
        });
        Frames(1);
        return *sound;
    }
};

// A time trial gives no countdown cue: music meant for before the countdown waits for the start.
TEST_F(SoundManagerTest, MusicBeginsAtTheCueItIsSetToWaitFor) {
    using Start = SoundManager::MusicStart;
    struct Case {
        const char* label;
        Start musicStart;
        bool countdownCue;  // the race announces the countdown
        bool playingBeforeCountdown, playingInCountdown, playingAfterStart;
    };
    const Case cases[] = {
        {"immediate", Start::Immediate, true, true, true, true},
        {"before the countdown", Start::BeforeCountdown, true, false, true, true},
        {"before a countdown that is not announced", Start::BeforeCountdown, false, false, false, true},
        {"after the countdown", Start::AfterCountdown, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SoundManager& sound = Open(c.musicStart);
        EXPECT_EQ(sound.musicPlaying, c.playingBeforeCountdown);
        if (c.countdownCue) RaceEvents::CallMusicCue(MusicCue::CountdownBegins);
        EXPECT_EQ(sound.musicPlaying, c.playingInCountdown);
        RaceEvents::CallMusicCue(MusicCue::RaceStarts);
        EXPECT_EQ(sound.musicPlaying, c.playingAfterStart);
    }
}

TEST_F(SoundManagerTest, CountdownCheckpointsAndSpeedTrapsPlayTheirClips) {
    SoundManager& sound = Open(SoundManager::MusicStart::AfterCountdown);
    for (int step : {3, 2, 1}) RaceEvents::CallCountdownStep(step);
    EXPECT_EQ(sound.CountOf(sound.countdownSound), 3);
    RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_GO);
    EXPECT_EQ(sound.LastSound(), &sound.startRaceSound);
    RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_OVER);  // the text goes; no sound
    EXPECT_EQ(sound.playCount, 4);
    RaceEvents::CallPlayerCheckpoint(game::Checkpoint::CheckpointType::TimeCheckpoint);
    EXPECT_EQ(sound.LastSound(), &sound.checkpointSound);
    RaceEvents::CallPlayerCheckpoint(game::Checkpoint::CheckpointType::Speedtrap);
    EXPECT_EQ(sound.LastSound(), &sound.speedTrapSound);
}

// Every car the race puts on the grid gets its sounds once; a car that brings its own keeps them.
TEST_F(SoundManagerTest, EachRacerOnTheGridGetsItsCarSoundsOnce) {
    Open(SoundManager::MusicStart::AfterCountdown);
    engine::Scene& scene = engine::SceneManager::Active();
    engine::SceneObject& car = scene.CreateObject("Car");
    RaceEvents::CallRacerSpawned(car, true);
    RaceEvents::CallRacerSpawned(car, true);
    std::vector<game::CarSounds*> sounds;
    car.GetComponents(sounds);
    EXPECT_EQ(sounds.size(), 1u);
    Frames(1);
    EXPECT_TRUE(car.Find("EngineSound")->GetComponent<engine::AudioSource>()->IsPlaying());
}

// A paused race is silent through the master volume, and the stored volume comes back on resuming.
TEST_F(SoundManagerTest, PauseSilencesTheMasterVolumeUntilTheRaceGoesOn) {
    engine::Prefs::SetFloat("MasterVolume", 0.7f);
    Open(SoundManager::MusicStart::Immediate);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.7f);
    RaceEvents::CallRaceStateChanged(game::RaceState::Paused);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
    RaceEvents::CallRaceStateChanged(game::RaceState::Racing);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.7f);
}

}  // namespace

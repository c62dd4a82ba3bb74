// Race sound: which cue of the start begins the music, and the clip each announcement of the race plays.

#include "game/ui/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "game/race/race_events.h"
#include "ui/ui_fixture.h"

namespace {

using game::MusicCue;
using game::RaceEvents;
using game::SoundManager;

class SoundManagerTest : public UiTest {
protected:
    // This overload hides the base class's Open, which is why the call inside is qualified. The
    // returned manager is good until the next Open replaces the scene.
    SoundManager& Open(SoundManager::MusicStart musicStart) {
        SoundManager* sound = nullptr;
        UiTest::Open("Race", [&sound, musicStart](engine::Scene& scene) {
            sound = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
            // Set while the scene is being built, before the first frame, because Immediate has to
            // be known when the manager starts.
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
        // A fresh scene for each case: music begun in one case would otherwise still be playing in
        // the next.
        SoundManager& sound = Open(c.musicStart);
        EXPECT_EQ(sound.musicPlaying, c.playingBeforeCountdown);
        // The cue is skipped for the race that announces no countdown; the check after it then
        // expects silence even under BeforeCountdown, until RaceStarts begins the music.
        if (c.countdownCue) RaceEvents::CallMusicCue(MusicCue::CountdownBegins);
        EXPECT_EQ(sound.musicPlaying, c.playingInCountdown);
        RaceEvents::CallMusicCue(MusicCue::RaceStarts);
        EXPECT_EQ(sound.musicPlaying, c.playingAfterStart);
    }
}

TEST_F(SoundManagerTest, CountdownCheckpointsAndSpeedTrapsPlayTheirClips) {
    SoundManager& sound = Open(SoundManager::MusicStart::AfterCountdown);
    // Each number plays the same clip, so the count is compared here; the last clip alone could
    // not tell three plays from one.
    for (int step : {3, 2, 1}) RaceEvents::CallCountdownStep(step);
    EXPECT_EQ(sound.CountOf(sound.countdownSound), 3);
    RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_GO);
    // Clips are compared by address, as fields of this manager, so two clips with equal contents
    // still differ.
    EXPECT_EQ(sound.LastSound(), &sound.startRaceSound);
    RaceEvents::CallCountdownStep(RaceEvents::COUNTDOWN_OVER);  // the text goes; no sound
    // Three numbers and the go make 4 plays; the closing step must leave that total unchanged.
    EXPECT_EQ(sound.playCount, 4);
    RaceEvents::CallPlayerCheckpoint(game::Checkpoint::CheckpointType::TimeCheckpoint);
    EXPECT_EQ(sound.LastSound(), &sound.checkpointSound);
    RaceEvents::CallPlayerCheckpoint(game::Checkpoint::CheckpointType::Speedtrap);
    EXPECT_EQ(sound.LastSound(), &sound.speedTrapSound);
}

}  // namespace

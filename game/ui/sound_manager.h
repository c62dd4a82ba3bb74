#pragma once
// Race sound and music. Clips are named (the front end maps each name to a sound file); what was asked
// for is kept so the front end can play it and tests can read it. The listener volume is the master
// volume the front end's audio output applies. It follows the race: the countdown beeps, the start,
// checkpoints and speed traps of the player's car, music from the cue it is set to wait for, and silence
// while the race is paused.

#include <array>
#include <string>

#include "engine/component.h"
#include "game/race/race_events.h"

namespace game {

class SoundManager : public engine::Component {
public:
    enum class MusicStart { Immediate = 0, BeforeCountdown = 1, AfterCountdown = 2 };

    static inline SoundManager* instance = nullptr;
    // Master listener volume, 0..1; 0 while a race is paused.
    static inline float listenerVolume = 1.0f;

    MusicStart musicStart = MusicStart::BeforeCountdown;
    std::string musicClip = "RaceMusic";
    std::string countdownSound = "Countdown";
    std::string startRaceSound = "StartRace";
    std::string checkpointSound = "Checkpoint";
    std::string speedTrapSound = "SpeedTrap";

    bool musicPlaying = false;
    // The clips asked for, oldest first once the ring has wrapped; `playCount` counts every request.
    static constexpr int HISTORY = 16;
    std::array<const std::string*, HISTORY> history{};
    int playCount = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

    // What the race announces.
    void CountdownStep(int step);
    void MusicCueReached(MusicCue cue);
    void PlayerCheckpoint(Checkpoint::CheckpointType type);
    void RaceStateChanged(RaceState state);

    void StartMusic();
    void PlayDefaultSound(const std::string& clip);
    // Master volume back to the stored "MasterVolume" (1.0 when absent).
    void SetVolume();
    const std::string* LastSound() const;
    int CountOf(const std::string& clip) const;  // among the remembered requests
};

}  // namespace game

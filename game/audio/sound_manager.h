#pragma once
// The sound of a screen or a race: music on a flat source of its own, screen and race announcements on
// another, both following the player's music and effects settings. In a race it follows the rules'
// announcements: the countdown beeps, the start, checkpoints and speed traps of the player's car, music
// from the cue it is set to wait for, and silence while the race is paused; every car put on the grid
// gets its engine, tyre and crash sounds. The master volume is the stored "MasterVolume".
// Music is a list of pieces: one piece loops; with more, each plays through and the next follows, and
// the next race goes on with the piece after the last one heard, so races take the pieces in turn.

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/static_state.h"
#include "game/race/race_events.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundManager : public engine::Component {
public:
    enum class MusicStart { Immediate = 0, BeforeCountdown = 1, AfterCountdown = 2 };

    static inline SoundManager* instance = nullptr;
    // Master listener volume, 0..1; 0 while a race is paused.
    static inline float listenerVolume = 1.0f;
    // Of a list of several music pieces, the one the next to start plays (counted on, taken modulo the
    // list's length); it lives for the whole run so that one race's music follows on from the last.
    static inline int nextPiece = 0;

    MusicStart musicStart = MusicStart::BeforeCountdown;
    // Clip names under Sounds/.
    std::vector<std::string> musicClips = {"RaceMusicHarbourRun", "RaceMusicCanyonDrive"};
    std::string countdownSound = "CountdownBeep";
    std::string startRaceSound = "GoTone";
    std::string checkpointSound = "CheckpointChime";
    std::string speedTrapSound = "SpeedTrap";
    // Music sits under the effects and the engines.
    float musicVolume = 0.4f;

    bool musicPlaying = false;
    // The clips asked for, oldest first once the ring has wrapped; `playCount` counts every request.
    static constexpr int HISTORY = 16;
    std::array<const std::string*, HISTORY> history{};
    int playCount = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // What the race announces.
    void CountdownStep(int step);
    void MusicCueReached(MusicCue cue);
    void PlayerCheckpoint(Checkpoint::CheckpointType type);
    void RaceStateChanged(RaceState state);
    void RacerSpawned(engine::SceneObject& car, bool player);
    // The effects setting is kept here, read when enabled and on every change, not from the save on
    // each crash.
    void ReadFxSetting();

    void StartMusic();
    // The music piece now sounding (nullptr before the music starts or when its clip is missing).
    const engine::AudioClip* MusicPiece() const;
    // A flat one-shot of one of the named clips above.
    void PlayDefaultSound(const std::string& clip);
    // A one-shot in the world (a crash), unless the player has switched effects off.
    void PlayClip(const engine::AudioClip* clip, engine::Vector3 position, float volume, float minDistance);
    // Master volume back to the stored "MasterVolume" (1.0 when absent).
    void SetVolume();
    const std::string* LastSound() const;
    int CountOf(const std::string& clip) const;  // among the remembered requests

private:
    static void SetListenerVolume(float volume);
    void LoadClips();
    void PlayNextPiece();
    const engine::AudioClip* ClipOf(const std::string& clip) const;

    engine::AudioSource* music_ = nullptr;
    engine::AudioSource* effects_ = nullptr;
    const engine::AudioClip* countdownClip_ = nullptr;
    const engine::AudioClip* startRaceClip_ = nullptr;
    const engine::AudioClip* checkpointClip_ = nullptr;
    const engine::AudioClip* speedTrapClip_ = nullptr;
    std::vector<const engine::AudioClip*> pieces_;  // loaded when the component starts
    bool fxOn_ = true;
};

inline const engine::StaticState::Registrar soundManagerReset("SoundManager", [] {
    SoundManager::instance = nullptr;
    SoundManager::listenerVolume = 1.0f;
    SoundManager::nextPiece = 0;
});

}  // namespace game

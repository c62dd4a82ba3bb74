/*
 * Turns race events into sound through two flat sources, one for music and one for announcements,
 * while crashes go out as one-shots in the world. Subscriptions last as long as the component is
 * enabled; clips are loaded at start, or earlier if music is asked for first. Announcements are
 * identified by the address of their name string, which both selects the loaded clip and fills the
 * request history. Pausing touches only the master volume. The instance pointer, that volume and
 * the music turn are static, so they outlast one manager.
 */
#include "game/audio/sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "game/settings/audio_setter.h"
#include "game/settings/settings_manager.h"
#include "game/audio/car_sounds.h"

namespace game {

void SoundManager::OnCreate() {
    instance = this;
    music_ = &AudioSetter::AddSource(GetScene().CreateObject("Music", &Object()), AudioTypes::Music);
    music_->loop = true;
    effects_ = &AudioSetter::AddSource(GetScene().CreateObject("Effects", &Object()), AudioTypes::SFx);
    // The listener volume outlives a scene, so a race left while paused would otherwise keep the
    // next one silent.
    SetVolume();
}

void SoundManager::OnEnable() {
    ReadFxSetting();
    SettingsManager::OnChangeFx.Add<&SoundManager::ReadFxSetting>(this);
    RaceEvents::OnCountdownStep.Add<&SoundManager::CountdownStep>(this);
    RaceEvents::OnMusicCue.Add<&SoundManager::MusicCueReached>(this);
    RaceEvents::OnPlayerCheckpoint.Add<&SoundManager::PlayerCheckpoint>(this);
    RaceEvents::OnRaceStateChanged.Add<&SoundManager::RaceStateChanged>(this);
    RaceEvents::OnRacerSpawned.Add<&SoundManager::RacerSpawned>(this);
}

void SoundManager::OnDisable() {
    SettingsManager::OnChangeFx.Remove<&SoundManager::ReadFxSetting>(this);
    RaceEvents::OnCountdownStep.Remove<&SoundManager::CountdownStep>(this);
    RaceEvents::OnMusicCue.Remove<&SoundManager::MusicCueReached>(this);
    RaceEvents::OnPlayerCheckpoint.Remove<&SoundManager::PlayerCheckpoint>(this);
    RaceEvents::OnRaceStateChanged.Remove<&SoundManager::RaceStateChanged>(this);
    RaceEvents::OnRacerSpawned.Remove<&SoundManager::RacerSpawned>(this);
}

// The clip names are settings a builder may change after the component exists.
void SoundManager::OnStart() {
    LoadClips();
    if (musicStart == MusicStart::Immediate) StartMusic();
}

// A piece of several that has played to its end hands over to the next.
void SoundManager::OnFrame() {
    // A piece whose clip is missing ends the music here: without the null check every frame would
    // start another piece and use up turns.
    if (musicPlaying && pieces_.size() > 1 && music_->clip != nullptr && !music_->IsPlaying()) PlayNextPiece();
}

void SoundManager::OnDestroy() {
    // The check keeps a newer manager registered when an older one is destroyed after it.
    if (instance == this) instance = nullptr;
}

void SoundManager::CountdownStep(int step) {
    // Steps that are neither the go signal nor positive make no sound.
    if (step == RaceEvents::COUNTDOWN_GO) {
        PlayDefaultSound(startRaceSound);
    } else if (step > 0) {
        PlayDefaultSound(countdownSound);
    }
}

void SoundManager::MusicCueReached(MusicCue cue) {
    // With BeforeCountdown both cues are due, and musicPlaying stops the second from restarting
    // the music. AfterCountdown answers only the race start, Immediate neither.
    const bool due = (cue == MusicCue::CountdownBegins && musicStart == MusicStart::BeforeCountdown) ||
                     (cue == MusicCue::RaceStarts && musicStart != MusicStart::Immediate);
    // Music set to begin before the countdown, in a race that gives no such cue, begins at the start.
    if (due && !musicPlaying) StartMusic();
}

void SoundManager::PlayerCheckpoint(Checkpoint::CheckpointType type) {
    PlayDefaultSound(type == Checkpoint::CheckpointType::Speedtrap ? speedTrapSound : checkpointSound);
}

// Paused races are silent; any other state has the stored master volume.
void SoundManager::RaceStateChanged(RaceState state) {
    // The music source is not stopped, so the piece runs on unheard and is further along when the
    // race resumes.
    if (state == RaceState::Paused) {
        SetListenerVolume(0.0f);
    } else {
        SetVolume();
    }
}

// A car template may bring its own sounds, with its settings; only missing ones are added.
void SoundManager::RacerSpawned(engine::SceneObject& car, bool) {
    if (car.GetComponent<CarSounds>() == nullptr) car.AddComponent<CarSounds>();
}

void SoundManager::ReadFxSetting() { fxOn_ = SettingsManager::Fx(); }

void SoundManager::StartMusic() {
    musicPlaying = true;
    if (pieces_.empty()) LoadClips();  // started before the component's own start
    music_->volume = musicVolume;
    // A lone piece loops on its source. With several, looping must be off, or IsPlaying would
    // never turn false and OnFrame could not hand over.
    music_->loop = pieces_.size() == 1;
    PlayNextPiece();
}

void SoundManager::PlayNextPiece() {
    if (pieces_.empty()) return;
    // With two pieces, successive starts take turns 0, 1, 2, which play pieces 0, 1, 0. A lone
    // piece leaves the counter alone, so it does not shift the order of longer lists.
    const auto turn = static_cast<std::size_t>(pieces_.size() == 1 ? 0 : nextPiece++);
    music_->clip = pieces_[turn % pieces_.size()];
    music_->Play();
}

const engine::AudioClip* SoundManager::MusicPiece() const { return musicPlaying ? music_->clip : nullptr; }

void SoundManager::PlayDefaultSound(const std::string& clip) {
    // Keeps the string's address, not a copy, so pass one of this component's own name members: an
    // equal string stored elsewhere finds no clip. The 17th request overwrites slot 0.
    history[static_cast<std::size_t>(playCount % HISTORY)] = &clip;
    ++playCount;
    effects_->PlayOneShot(ClipOf(clip));
}

void SoundManager::PlayClip(const engine::AudioClip* clip, engine::Vector3 position, float volume,
                            float minDistance) {
    // One-shots in the world do not go through the effects source, so the player's setting has to
    // be checked here.
    if (!fxOn_) return;
    engine::Audio::PlayClipAtPoint(clip, position, volume, minDistance);
}

void SoundManager::SetVolume() { SetListenerVolume(engine::Prefs::GetFloat("MasterVolume", 1.0f)); }

const std::string* SoundManager::LastSound() const {
    // After 17 requests the latest is in slot 16 % 16 = 0.
    return playCount == 0 ? nullptr : history[static_cast<std::size_t>((playCount - 1) % HISTORY)];
}

int SoundManager::CountOf(const std::string& clip) const {
    int count = 0;
    // Compares text rather than addresses, so any equal string matches. The result cannot exceed
    // the 16 remembered requests, and slots not yet used are null.
    for (const std::string* s : history)
        if (s != nullptr && *s == clip) ++count;
    return count;
}

void SoundManager::SetListenerVolume(float volume) {
    listenerVolume = volume;
    engine::Audio::SetMasterVolume(volume);
}

void SoundManager::LoadClips() {
    countdownClip_ = engine::Audio::LoadClip(countdownSound);
    startRaceClip_ = engine::Audio::LoadClip(startRaceSound);
    checkpointClip_ = engine::Audio::LoadClip(checkpointSound);
    speedTrapClip_ = engine::Audio::LoadClip(speedTrapSound);
    // Cleared first, since a StartMusic before the component's start has already filled the list
    // and a second load would double it.
    pieces_.clear();
    for (const std::string& piece : musicClips) pieces_.push_back(engine::Audio::LoadClip(piece));
}

// The clips were loaded from these very names, so the name's address tells which one it is.
const engine::AudioClip* SoundManager::ClipOf(const std::string& clip) const {
    if (&clip == &countdownSound) return countdownClip_;
    if (&clip == &startRaceSound) return startRaceClip_;
    if (&clip == &checkpointSound) return checkpointClip_;
    if (&clip == &speedTrapSound) return speedTrapClip_;
    return nullptr;
}

}  // namespace game

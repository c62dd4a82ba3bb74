/*
 * Turns race events into sound requests and a listener volume; it records what was asked for and
 * plays nothing itself. The handlers are registered from enable to disable. The countdown and
 * checkpoint ones pass a clip to PlayDefaultSound, whose ring LastSound and CountOf read back.
 */
#include "game/ui/sound_manager.h"

#include "engine/prefs.h"

namespace game {

void SoundManager::OnCreate() {
    instance = this;
    SetVolume();
}

void SoundManager::OnEnable() {
    RaceEvents::OnCountdownStep.Add<&SoundManager::CountdownStep>(this);
    RaceEvents::OnMusicCue.Add<&SoundManager::MusicCueReached>(this);
    RaceEvents::OnPlayerCheckpoint.Add<&SoundManager::PlayerCheckpoint>(this);
    RaceEvents::OnRaceStateChanged.Add<&SoundManager::RaceStateChanged>(this);
}

void SoundManager::OnDisable() {
    RaceEvents::OnCountdownStep.Remove<&SoundManager::CountdownStep>(this);
    RaceEvents::OnMusicCue.Remove<&SoundManager::MusicCueReached>(this);
    RaceEvents::OnPlayerCheckpoint.Remove<&SoundManager::PlayerCheckpoint>(this);
    RaceEvents::OnRaceStateChanged.Remove<&SoundManager::RaceStateChanged>(this);
}

void SoundManager::OnStart() {
    if (musicStart == MusicStart::Immediate) StartMusic();
}

void SoundManager::OnDestroy() {
    // Clears the pointer only while it is still this one, so a manager created later keeps its
    // place.
    if (instance == this) instance = nullptr;
}

void SoundManager::CountdownStep(int step) {
    // The go step is tested first, so it gets the start sound whatever its value; other steps beep
    // only above zero.
    if (step == RaceEvents::COUNTDOWN_GO) {
        PlayDefaultSound(startRaceSound);
    } else if (step > 0) {
        PlayDefaultSound(countdownSound);
    }
}

void SoundManager::MusicCueReached(MusicCue cue) {
    // AfterCountdown answers to RaceStarts alone; Immediate answers to neither cue, as OnStart has
    // begun its music.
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
    if (state == RaceState::Paused) {
        listenerVolume = 0.0f;
    } else {
        SetVolume();
    }
}

void SoundManager::StartMusic() { musicPlaying = true; }

void SoundManager::PlayDefaultSound(const std::string& clip) {
    // The ring holds the clip's address, not a copy, so the string must outlive its entry. The
    // 17th request, at playCount 16, overwrites slot 0.
    history[static_cast<std::size_t>(playCount % HISTORY)] = &clip;
    ++playCount;
}

void SoundManager::SetVolume() { listenerVolume = engine::Prefs::GetFloat("MasterVolume", 1.0f); }

const std::string* SoundManager::LastSound() const {
    // playCount is one past the newest entry: after 17 requests, 16 % 16 reads slot 0.
    return playCount == 0 ? nullptr : history[static_cast<std::size_t>((playCount - 1) % HISTORY)];
}

int SoundManager::CountOf(const std::string& clip) const {
    int count = 0;
    for (const std::string* s : history)
        if (s != nullptr && *s == clip) ++count;
    return count;
}

}  // namespace game

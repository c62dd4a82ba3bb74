#include "game/ui/sound_manager.h"

#include "engine/prefs.h"

namespace game {

void SoundManager::OnCreate() {
    instance = this;
    SetVolume();
}

void SoundManager::OnStart() {
    if (musicStart == MusicStart::Immediate) StartMusic();
}

void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SoundManager::StartMusic() { musicPlaying = true; }

void SoundManager::PlayDefaultSound(const std::string& clip) {
    history[static_cast<std::size_t>(playCount % HISTORY)] = &clip;
    ++playCount;
}

void SoundManager::SetVolume() { listenerVolume = engine::Prefs::GetFloat("MasterVolume", 1.0f); }

const std::string* SoundManager::LastSound() const {
    return playCount == 0 ? nullptr : history[static_cast<std::size_t>((playCount - 1) % HISTORY)];
}

int SoundManager::CountOf(const std::string& clip) const {
    int count = 0;
    for (const std::string* s : history)
        if (s != nullptr && *s == clip) ++count;
    return count;
}

}  // namespace game

#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"

namespace engine {

AudioMixer::AudioMixer(int frameRate) : frameRate_(frameRate), limiter_(frameRate) {}

VoiceHandle AudioMixer::Play(const AudioClip& clip, VoiceSettings settings, bool loop) {
    if (clip.Frames() == 0) return {};
    const std::uint32_t slot = ChooseSlot();
    if (++lastGeneration_ == 0) ++lastGeneration_;
    const std::uint32_t generation = lastGeneration_;
    owners_[slot].store(generation, std::memory_order_release);
    bookings_[slot] = Booking{settings.gain, ++playCount_};
    if (Send(Command{CommandType::Play, loop, slot, generation, &clip, settings}))
        return VoiceHandle{slot, generation};
    std::uint32_t expected = generation;  // never started: the slot must not stay booked
    owners_[slot].compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
    return {};
}

void AudioMixer::Change(VoiceHandle voice, VoiceSettings settings) {
    if (!IsPlaying(voice)) return;
    bookings_[voice.slot].gain = settings.gain;
    Send(Command{CommandType::Change, false, voice.slot, voice.generation, nullptr, settings});
}

// The slot is given up here, at once, so the game sees the voice stopped in the same frame; the audio
// thread silences it when it reads the command.
void AudioMixer::Stop(VoiceHandle voice) {
    if (!voice.Valid() || voice.slot >= MAX_VOICES) return;
    std::uint32_t expected = voice.generation;
    if (!owners_[voice.slot].compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) return;
    Send(Command{CommandType::Stop, false, voice.slot, voice.generation, nullptr, {}});
}

void AudioMixer::StopAll() {
    for (std::uint32_t slot = 0; slot < MAX_VOICES; ++slot)
        Stop(VoiceHandle{slot, owners_[slot].load(std::memory_order_acquire)});
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const {
    return voice.Valid() && voice.slot < MAX_VOICES &&
           owners_[voice.slot].load(std::memory_order_acquire) == voice.generation;
}

int AudioMixer::PlayingVoices() const {
    return static_cast<int>(std::count_if(owners_.begin(), owners_.end(), [](const auto& owner) {
        return owner.load(std::memory_order_acquire) != 0;
    }));
}

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume_.store(std::max(0.0f, volume), std::memory_order_relaxed);
}

// A free slot if there is one, else the quietest voice, the oldest of equally quiet ones: losing it is
// the least audible.
std::uint32_t AudioMixer::ChooseSlot() const {
    std::uint32_t best = 0;
    for (std::uint32_t slot = 0; slot < MAX_VOICES; ++slot) {
        if (owners_[slot].load(std::memory_order_acquire) == 0) return slot;
        const Booking& a = bookings_[slot];
        const Booking& b = bookings_[best];
        if (a.gain < b.gain || (a.gain == b.gain && a.order < b.order)) best = slot;
    }
    return best;
}

bool AudioMixer::Send(const Command& command) {
    if (commands_.Push(command)) {
        warnedFull_ = false;
        return true;
    }
    // Only a stalled audio thread fills the ring: one line for the whole stall, not one per command.
    if (!warnedFull_) Log::Warning("Audio commands are piling up: the audio device is not pulling sound");
    warnedFull_ = true;
    return false;
}

void AudioMixer::Mix(float* stereo, int frames) {
    RunCommands();
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    for (std::uint32_t slot = 0; slot < MAX_VOICES; ++slot)
        if (Sounding(slot) && !Render(voices_[slot], stereo, frames)) Finish(slot);
    const float master = MasterVolume();
    for (int i = 0; i < 2 * frames; ++i) stereo[i] *= master;
    limiter_.Process(stereo, frames);
}

void AudioMixer::Advance(int frames) {
    RunCommands();
    for (std::uint32_t slot = 0; slot < MAX_VOICES; ++slot)
        if (Sounding(slot) && !Render(voices_[slot], nullptr, frames)) Finish(slot);
}

// A voice whose slot the game has given up (stopped, or taken for a new sound) falls silent even when
// its stop command was lost to a full ring: a looping voice must never outlive its owner.
bool AudioMixer::Sounding(std::uint32_t slot) {
    Voice& voice = voices_[slot];
    if (voice.clip == nullptr) return false;
    if (owners_[slot].load(std::memory_order_acquire) == voice.generation) return true;
    voice.clip = nullptr;
    return false;
}

void AudioMixer::RunCommands() {
    Command command;
    while (commands_.Pop(command)) Apply(command);
}

void AudioMixer::Apply(const Command& command) {
    Voice& voice = voices_[command.slot];
    if (command.type == CommandType::Play) {
        Start(voice, command);
        return;
    }
    if (voice.clip == nullptr || voice.generation != command.generation) return;  // already over
    if (command.type == CommandType::Change) SetTargets(voice, command.settings);
    if (command.type == CommandType::Stop) voice.clip = nullptr;
}

void AudioMixer::Start(Voice& voice, const Command& command) {
    voice.clip = command.clip;
    voice.generation = command.generation;
    voice.loop = command.loop;
    voice.position = 0.0;
    SetTargets(voice, command.settings);
    voice.left = voice.targetLeft;  // a new voice starts at its gain; only later changes glide
    voice.right = voice.targetRight;
}

// Balance pan: the centre keeps the full gain on both sides, and panning only takes away from the far side.
void AudioMixer::SetTargets(Voice& voice, const VoiceSettings& settings) {
    const float gain = std::max(0.0f, settings.gain);
    const float pan = std::clamp(settings.pan, -1.0f, 1.0f);
    voice.targetLeft = gain * std::min(1.0f, 1.0f - pan);
    voice.targetRight = gain * std::min(1.0f, 1.0f + pan);
    const float pitch = std::clamp(settings.pitch, MIN_PITCH, MAX_PITCH);
    voice.step = static_cast<double>(pitch) * voice.clip->FrameRate() / frameRate_;
}

void AudioMixer::Finish(std::uint32_t slot) {
    std::uint32_t expected = voices_[slot].generation;
    owners_[slot].compare_exchange_strong(expected, 0, std::memory_order_acq_rel);
    voices_[slot].clip = nullptr;
}

// Linear interpolation between neighbouring samples, and gains that glide across the block, so changes of
// pitch and volume every frame (an engine note, a passing car) neither alias badly nor click.
bool AudioMixer::Render(Voice& voice, float* stereo, int frames) {
    const float* samples = voice.clip->Samples();
    const int length = voice.clip->Frames();
    const double end = static_cast<double>(length);
    if (stereo == nullptr) {
        voice.left = voice.targetLeft;
        voice.right = voice.targetRight;
        voice.position += voice.step * frames;
        if (voice.position < end) return true;
        voice.position = std::fmod(voice.position, end);
        return voice.loop;
    }
    const float leftStep = (voice.targetLeft - voice.left) / static_cast<float>(frames);
    const float rightStep = (voice.targetRight - voice.right) / static_cast<float>(frames);
    float left = voice.left, right = voice.right;
    double position = voice.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= end) {
            if (!voice.loop) return false;
            position = std::fmod(position, end);
        }
        const int at = static_cast<int>(position);
        const float next = at + 1 < length ? samples[at + 1] : (voice.loop ? samples[0] : 0.0f);
        const float sample = samples[at] + (next - samples[at]) * static_cast<float>(position - at);
        left += leftStep;
        right += rightStep;
        stereo[2 * i] += sample * left;
        stereo[2 * i + 1] += sample * right;
        position += voice.step;
    }
    voice.left = voice.targetLeft;
    voice.right = voice.targetRight;
    voice.position = position;
    return true;
}

}  // namespace engine

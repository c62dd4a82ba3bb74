#pragma once
// Our software mixer: a fixed pool of voices, each a clip with its own gain, stereo pan and pitch, summed
// into interleaved stereo float frames. The game thread starts, changes and stops voices; the audio thread
// mixes. Commands cross over through a lock-free ring, and a voice's "still playing" state comes back
// through one atomic per voice, so neither side ever waits for the other and mixing allocates nothing.
// The sum, at the master volume, goes through a limiter that keeps it under full scale.

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/command_ring.h"
#include "engine/audio/output_limiter.h"

namespace engine {

class AudioClip;

// Names one run of a voice. A handle whose run has ended (or was taken over) is simply not playing.
struct VoiceHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice
    bool Valid() const { return generation != 0; }
};

struct VoiceSettings {
    float gain = 1.0f;   // linear, 0..1 (louder is allowed; the output limiter holds the sum)
    float pan = 0.0f;    // -1 left .. 0 centre (full gain on both sides) .. 1 right
    float pitch = 1.0f;  // playback speed; 2 plays an octave up in half the time
};

class AudioMixer {
public:
    static constexpr int MAX_VOICES = 48;
    static constexpr std::size_t COMMAND_CAPACITY = 1024;
    // Pitch is held to this range so a bad value can neither stall a voice nor skip most of its samples.
    static constexpr float MIN_PITCH = 1.0f / 16.0f;
    static constexpr float MAX_PITCH = 16.0f;

    explicit AudioMixer(int frameRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int FrameRate() const { return frameRate_; }

    // Game thread. With every voice busy, Play takes over the quietest one (the oldest of equals).
    // The clip must outlive the voice; the clip library keeps every clip for the whole run.
    VoiceHandle Play(const AudioClip& clip, VoiceSettings settings, bool loop);
    void Change(VoiceHandle voice, VoiceSettings settings);
    void Stop(VoiceHandle voice);
    void StopAll();
    bool IsPlaying(VoiceHandle voice) const;
    int PlayingVoices() const;
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_.load(std::memory_order_relaxed); }

    // Audio thread (or the game thread when there is no device): fills `frames` interleaved stereo frames.
    void Mix(float* stereo, int frames);
    // Moves every voice on by `frames` without making sound, for a device that plays nothing.
    void Advance(int frames);
    // What the output limiter has done so far; read it only while no other thread mixes.
    const LimiterReport& Limiting() const { return limiter_.Report(); }

private:
    enum class CommandType : std::uint8_t { Play, Change, Stop };
    struct Command {
        CommandType type = CommandType::Stop;
        bool loop = false;
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        const AudioClip* clip = nullptr;
        VoiceSettings settings;
    };
    // The audio thread's own state of a voice.
    struct Voice {
        const AudioClip* clip = nullptr;
        std::uint32_t generation = 0;
        bool loop = false;
        double position = 0.0;                        // in clip frames
        double step = 1.0;                            // clip frames per output frame
        float left = 0.0f, right = 0.0f;              // gains reached at the end of the last block
        float targetLeft = 0.0f, targetRight = 0.0f;  // gains to reach by the end of the next block
    };
    // What the game thread remembers of each voice it started, to choose one to take over.
    struct Booking {
        float gain = 0.0f;
        std::uint64_t order = 0;
    };

    std::uint32_t ChooseSlot() const;
    bool Send(const Command& command);
    void RunCommands();
    void Apply(const Command& command);
    void Start(Voice& voice, const Command& command);
    void SetTargets(Voice& voice, const VoiceSettings& settings);
    void Finish(std::uint32_t slot);
    bool Sounding(std::uint32_t slot);
    // Mixes (or, with no output, only advances) one voice; false once it has run out.
    bool Render(Voice& voice, float* stereo, int frames);

    const int frameRate_;
    std::atomic<float> masterVolume_{1.0f};
    // Per slot: the generation now owning it, 0 when free. The game thread sets it when it starts a
    // voice; the audio thread clears it when that same run ends.
    std::array<std::atomic<std::uint32_t>, MAX_VOICES> owners_{};
    CommandRing<Command, COMMAND_CAPACITY> commands_;

    // Game thread only.
    std::array<Booking, MAX_VOICES> bookings_{};
    std::uint32_t lastGeneration_ = 0;
    std::uint64_t playCount_ = 0;
    bool warnedFull_ = false;

    // Audio thread only.
    std::array<Voice, MAX_VOICES> voices_{};
    OutputLimiter limiter_;
};

}  // namespace engine

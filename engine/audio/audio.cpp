#include "engine/audio/audio.h"

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/wav_decoder.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine::Audio {

namespace {

struct State {
    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<AudioMixer> mixer;
    float masterVolume = 1.0f;
    // Finding the main camera walks the scene, so it is done once a frame, not for every source.
    std::int64_t cameraFrame = -1;
    ListenerPose cameraPose;
    // A name that failed to load maps to nullptr, so it is logged once.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;

    ~State() {
        if (device) device->Close();  // the device's thread must stop before the mixer goes
    }
};

State& TheState() {
    static State state;
    return state;
}

// Opens `device`, or the null device when it will not open (the device logs why); the frame rate it runs at.
int OpenOrFallBack(std::unique_ptr<AudioDevice>& device) {
    const int frameRate = device ? device->Open() : 0;
    if (frameRate > 0) return frameRate;
    device = std::make_unique<NullAudioDevice>();
    return device->Open();
}

// Voices carry on across a change of device when the frame rate stays, which is the usual case.
void Install(State& s, std::unique_ptr<AudioDevice> device) {
    const int frameRate = OpenOrFallBack(device);
    if (!s.mixer || s.mixer->FrameRate() != frameRate) {
        s.mixer = std::make_unique<AudioMixer>(frameRate);
        s.mixer->SetMasterVolume(s.masterVolume);
    }
    device->Start(*s.mixer);
    s.device = std::move(device);
}

State& Ready() {
    State& s = TheState();
    if (!s.device) Install(s, std::make_unique<NullAudioDevice>());
    return s;
}

ListenerPose PoseOf(const Transform& transform) {
    return ListenerPose{transform.Position(), transform.Right()};
}

std::unique_ptr<AudioClip> Decode(std::string_view name) {
    const std::string resource = "Sounds/" + std::string(name);
    std::optional<std::string> bytes = Resources::LoadBytes(resource, ".wav");
    if (!bytes) return nullptr;  // the resource loader has said which file is missing
    std::string problem;
    std::optional<DecodedWav> wav = DecodeWav(*bytes, problem);
    if (!wav) {
        Log::Warning("Sound {}.wav cannot be played ({}): it stays silent", resource, problem);
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::string(name), wav->frameRate, std::move(wav->samples));
}

}  // namespace

void UseDevice(std::unique_ptr<AudioDevice> device) {
    State& s = TheState();
    if (s.device) s.device->Close();
    s.device.reset();
    Install(s, std::move(device));
    Log::Debug("Sound plays through the {} audio device at {} Hz", s.device->Name(), s.mixer->FrameRate());
}

const AudioDevice& Device() { return *Ready().device; }

AudioMixer& Mixer() { return *Ready().mixer; }

void Update(float realSeconds) {
    State& s = Ready();
    s.device->Update(*s.mixer, realSeconds);
}

const AudioClip* LoadClip(std::string_view name) {
    State& s = TheState();
    if (auto found = s.clips.find(name); found != s.clips.end()) return found->second.get();
    std::unique_ptr<AudioClip> clip;
    if (FileIo::IsPlainName(name))
        clip = Decode(name);
    else
        Log::Error("Refused sound name {:?}: it must be a plain name", name);
    return s.clips.emplace(std::string(name), std::move(clip)).first->second.get();
}

void SetMasterVolume(float volume) {
    State& s = Ready();
    s.masterVolume = volume >= 0.0f ? volume : 0.0f;
    s.mixer->SetMasterVolume(s.masterVolume);
}

float MasterVolume() { return TheState().masterVolume; }

ListenerPose Listener() {
    if (const AudioListener* listener = AudioListener::Current()) return PoseOf(listener->GetTransform());
    State& s = TheState();
    if (s.cameraFrame != Time::FrameCount()) {
        const Camera* camera = Camera::Main();
        s.cameraPose = camera != nullptr ? PoseOf(camera->GetTransform()) : ListenerPose{};
        s.cameraFrame = Time::FrameCount();
    }
    return s.cameraPose;
}

VoiceHandle PlayClipAtPoint(const AudioClip* clip, Vector3 position, float volume, float minDistance,
                            float maxDistance) {
    if (clip == nullptr) return {};
    const SpatialMix mix = Spatialise(Listener(), position, minDistance, maxDistance);
    const float gain = volume * mix.gain;
    if (!(gain > 0.0f)) return {};  // out of earshot: no voice taken for silence
    return Mixer().Play(*clip, VoiceSettings{gain, mix.pan, 1.0f}, false);
}

void Reset() {
    State& s = TheState();
    if (s.device) s.device->Close();
    s.device.reset();
    s.mixer.reset();
    s.masterVolume = 1.0f;
    s.cameraFrame = -1;
    s.clips.clear();
    Install(s, std::make_unique<NullAudioDevice>());
}

}  // namespace engine::Audio

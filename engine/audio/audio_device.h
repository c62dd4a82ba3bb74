#pragma once
// Where the mixed sound goes. The engine only knows this interface: headless runs and tests use the null
// device, the windowed front end brings one that plays through the sound card.

namespace engine {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output; the frame rate it runs at, or 0 when there is no device to open.
    virtual int Open() = 0;
    // From now on the device pulls its blocks from `mixer`, on whatever thread it uses.
    virtual void Start(AudioMixer& mixer) = 0;
    // Stops pulling (waiting for a block in progress) and closes the output.
    virtual void Close() = 0;
    // Once a frame on the game thread, with the frame's real duration.
    virtual void Update(AudioMixer& mixer, float realSeconds) = 0;
    virtual const char* Name() const = 0;
};

}  // namespace engine

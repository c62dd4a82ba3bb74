#pragma once
// A sound decoded once into mono float samples in -1..1, at the frame rate it was recorded at. The mixer
// resamples it to the output rate while it plays, so a clip is never converted again.

#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int frameRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int FrameRate() const { return frameRate_; }
    int Frames() const { return static_cast<int>(samples_.size()); }
    const float* Samples() const { return samples_.data(); }
    float LengthSeconds() const { return static_cast<float>(Frames()) / static_cast<float>(frameRate_); }

private:
    std::string name_;
    int frameRate_;
    std::vector<float> samples_;
};

}  // namespace engine

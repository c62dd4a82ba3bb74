/*
 * Takes both containers by value and moves them in, avoiding a second copy.
 */
#include "engine/audio/audio_clip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int frameRate, std::vector<float> samples)
    : name_(std::move(name)), frameRate_(frameRate), samples_(std::move(samples)) {}

}  // namespace engine

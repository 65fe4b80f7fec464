// AudioClip: validates the layout once so the mixer can trust it.
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
  assert((channels == 1 || channels == 2) && "clips are mono or stereo");
  assert(sampleRate > 0);
  frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
  samples_.resize(static_cast<std::size_t>(frames_ * channels_));
  SetAssetName(name_);
}

}  // namespace engine

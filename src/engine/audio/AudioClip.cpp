// AudioClip: validates the layout once so the mixer can trust it, and makes lazy samples exactly once.
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::Sample AudioClip::ToSample(float value) {
  const float clamped = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  return static_cast<Sample>(std::lround(clamped * 32767.0f));
}

AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate) {
  assert((channels == 1 || channels == 2) && "clips are mono or stereo");
  assert(sampleRate > 0);
  frames_ = static_cast<std::int64_t>(samples.size()) / channels_;
  samples_.resize(static_cast<std::size_t>(frames_ * channels_));
  std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples_.size()), samples_.begin(),
                 ToSample);
  std::call_once(once_, [] {});
  made_.store(true, std::memory_order_release);
  SetAssetName(name_);
}

AudioClip::AudioClip(std::string name, int channels, std::int64_t frames, SampleMaker make, int sampleRate)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames), make_(std::move(make)) {
  assert((channels == 1 || channels == 2) && "clips are mono or stereo");
  assert(sampleRate > 0 && frames >= 0 && make_);
  SetAssetName(name_);
}

const std::vector<AudioClip::Sample>& AudioClip::samples() const {
  std::call_once(once_, [this] {
    samples_ = make_();
    make_ = nullptr;
    if (static_cast<std::int64_t>(samples_.size()) != frames_ * channels_) {
      log::Error("the clip '{}' was made with {} samples where it declared {} frames of {} channel(s)", name_,
                 samples_.size(), frames_, channels_);
    }
    assert(static_cast<std::int64_t>(samples_.size()) == frames_ * channels_ &&
           "a clip's samples must have the length it declared");
    made_.store(true, std::memory_order_release);
  });
  return samples_;
}

}  // namespace engine

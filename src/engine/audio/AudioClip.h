// A sound the game can play: PCM float samples at a fixed rate, mono or stereo, shared by every voice
// that plays it. Scene files name clips as assets ("Audio/ButtonClick").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr int kSampleRate = 48000;

  // samples are interleaved when channels is 2; a trailing partial frame is dropped.
  AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  // Seconds at normal pitch.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
  const std::vector<float>& samples() const { return samples_; }
  const float* data() const { return samples_.data(); }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
  std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine

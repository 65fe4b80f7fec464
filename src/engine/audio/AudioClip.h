// A sound the game can play: 16-bit PCM at a fixed rate, mono or stereo, shared by every voice that plays it.
// Scene files name clips as assets ("Audio/ButtonClick"). A clip may know its length before its samples exist:
// they are made when first needed, so a run that never plays a sound never makes one.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr int kSampleRate = 48000;
  using Sample = std::int16_t;
  using SampleMaker = std::function<std::vector<Sample>()>;

  // -1..1 to the nearest 16-bit step (clamped), and back.
  static Sample ToSample(float value);
  static float ToFloat(Sample sample) { return static_cast<float>(sample) * (1.0f / 32767.0f); }

  // Samples in hand (-1..1), interleaved when channels is 2; a trailing partial frame is dropped.
  AudioClip(std::string name, int channels, const std::vector<float>& samples, int sampleRate = kSampleRate);
  // Samples made by `make` on first use; it must give exactly frames * channels of them.
  AudioClip(std::string name, int channels, std::int64_t frames, SampleMaker make, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  // Seconds at normal pitch.
  float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }

  // The interleaved samples, made on the first call (from any thread; a second caller waits for the first).
  const std::vector<Sample>& samples() const;
  const Sample* data() const { return samples().data(); }
  // One sample as -1..1.
  float At(std::size_t index) const { return ToFloat(samples()[index]); }
  // Whether the samples are in memory yet.
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::int64_t frames_;
  mutable SampleMaker make_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
  mutable std::vector<Sample> samples_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine

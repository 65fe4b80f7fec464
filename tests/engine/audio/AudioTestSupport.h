// Test clips and measurements for the audio tests: pure tones to play, and level and pitch readings of what
// the recording backend mixed.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

constexpr int kRate = 48000;

// A mono sine clip at a steady amplitude; two of the default ones sum below the limiter's knee.
inline std::shared_ptr<engine::AudioClip> ToneClip(float hz, double seconds, float amplitude = 0.3f,
                                                   std::string name = "tone") {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
  }
  return std::make_shared<engine::AudioClip>(std::move(name), 1, std::move(samples));
}

// The left channel of interleaved stereo, from `fromSeconds` on.
inline std::vector<float> Left(const std::vector<float>& stereo, double fromSeconds = 0) {
  std::vector<float> out;
  for (std::size_t i = static_cast<std::size_t>(fromSeconds * kRate) * 2; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

inline float Peak(const std::vector<float>& x) {
  float peak = 0;
  for (float s : x) peak = std::max(peak, std::abs(s));
  return peak;
}

inline float Rms(const std::vector<float>& x) {
  double sum = 0;
  for (float s : x) sum += static_cast<double>(s) * s;
  return x.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(x.size())));
}

// Amplitude of the component at `hz` (Goertzel over a Hann window): about A/2 for a sine of amplitude A.
inline float Strength(const std::vector<float>& x, float hz) {
  if (x.empty()) return 0;
  const double w = 2 * std::numbers::pi * hz / kRate;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0, windowSum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(x.size()));
    const double s = x[i] * window + coeff * s1 - s2;
    s2 = s1;
    s1 = s;
    windowSum += window;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return static_cast<float>(std::sqrt(std::max(0.0, power)) / windowSum);
}

}  // namespace audio_test

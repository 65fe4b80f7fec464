// Seeded noise for the clip synthesizer: the same seed gives the same sound on every machine and build.
#pragma once

#include <cstdint>

namespace engine::synth {

class SynthRandom {
 public:
  explicit SynthRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
    if (state_ == 0) state_ = 1;
  }

  // xorshift32: tiny, fast and identical everywhere, which is all noise needs.
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }

 private:
  std::uint32_t state_;
};

}  // namespace engine::synth

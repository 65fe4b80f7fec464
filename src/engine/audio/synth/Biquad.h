// A second-order filter with the usual audio shapes (low-pass, high-pass, band-pass, peak): the tone control
// of every synthesized clip.
#pragma once

namespace engine::synth {

class Biquad {
 public:
  enum class Shape { kLowPass, kHighPass, kBandPass, kPeak };

  Biquad() = default;
  Biquad(Shape shape, float hz, float q, float sampleRate, float gainDb = 0) { Set(shape, hz, q, sampleRate, gainDb); }

  // Can be called between samples for sweeps; the state carries over.
  void Set(Shape shape, float hz, float q, float sampleRate, float gainDb = 0);
  float Process(float x) {
    const float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

}  // namespace engine::synth

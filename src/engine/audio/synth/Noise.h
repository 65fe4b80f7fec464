// Shaped noise: the raw material of wooshes, crashes, thunder and drums. The filter and the level follow
// curves over the sound's own time, so one call draws a whole sweep.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/synth/Biquad.h"
#include "engine/audio/synth/ClipBuffer.h"

namespace engine::synth {

struct NoiseShape {
  Biquad::Shape filter = Biquad::Shape::kBandPass;
  std::function<float(float t)> hz;     // filter frequency over time
  std::function<float(float t)> level;  // amplitude over time
  float q = 1;
  float pan = 0;
  std::uint32_t seed = 1;
  bool twoPoles = false;  // a second filter in series for a steeper slope
};

void AddNoise(ClipBuffer& out, double start, double seconds, const NoiseShape& shape);

// Envelope helpers for the curves above: a rise then an exponential fall (time constant `fall`).
float AttackDecay(float t, float attack, float fall);
// A smooth hump from 0 up to 1 at `peakAt` and back to 0 at `length`.
float Hump(float t, float peakAt, float length);

}  // namespace engine::synth

// Filtered noise; the filter is re-tuned every 32 samples, which is smooth for any sweep the clips use.
#include "engine/audio/synth/Noise.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/SynthRandom.h"

namespace engine::synth {

// Draws one random value per frame, filters it, scales it and adds it to the clip from the start
// offset. Frequency and level are refreshed together and held for 32 frames, starting at frame 0,
// so both are set before the first sample. A missing curve means 1000 Hz or full level.
void AddNoise(ClipBuffer& out, double start, double seconds, const NoiseShape& shape) {
  SynthRandom random(shape.seed);
  Biquad first, second;
  const int offset = ClipBuffer::FrameOf(start);
  const int frames = ClipBuffer::FrameOf(seconds);
  const float rate = ClipBuffer::kRate;
  float level = 0;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / rate;
    if (i % 32 == 0) {
      const float hz = shape.hz ? shape.hz(t) : 1000.0f;
      first.Set(shape.filter, hz, shape.q, rate);
      second.Set(shape.filter, hz, shape.q, rate);
      level = shape.level ? shape.level(t) : 1.0f;
    }
    float x = first.Process(random.Bipolar());
    if (shape.twoPoles) x = second.Process(x);
    out.Add(offset + i, x * level, shape.pan);
  }
}

// An attack of 0 skips the rise, so nothing divides by it.
float AttackDecay(float t, float attack, float fall) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / fall);
}

float Hump(float t, float peakAt, float length) {
  if (t <= 0 || t >= length) return 0;
  // A triangle, then smoothstep to flatten its ends and peak: x = 0.25 becomes 0.156.
  const float x = t < peakAt ? t / peakAt : 1 - (t - peakAt) / (length - peakAt);
  return x * x * (3 - 2 * x);
}

}  // namespace engine::synth

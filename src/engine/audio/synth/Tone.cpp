// AddTone: one oscillator, one envelope, one glide.
#include "engine/audio/synth/Tone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Oscillator.h"

namespace engine::synth {

void AddTone(ClipBuffer& out, double start, double seconds, const ToneShape& s) {
  const int first = ClipBuffer::FrameOf(start);
  const int frames = ClipBuffer::FrameOf(seconds);
  const float rate = ClipBuffer::kRate;
  const int edge = std::min(frames / 2, 48);  // 1 ms fade at the end so a cut tone does not click
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / rate;
    float hz = s.toHz + (s.fromHz - s.toHz) * std::exp(-t / std::max(s.glide, 1e-4f));
    if (s.vibratoDepth != 0) hz *= 1 + s.vibratoDepth * SineCycles(s.vibratoHz * t);
    float level = t < s.attack ? t / s.attack : (t < s.attack + s.hold ? 1 : std::exp(-(t - s.attack - s.hold) / s.fall));
    if (i >= frames - edge) level *= static_cast<float>(frames - i) / edge;
    out.Add(first + i, SineCycles(phase) * level * s.amplitude, s.pan);
    phase += hz / rate;
  }
}

}  // namespace engine::synth

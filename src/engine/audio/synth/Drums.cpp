// Drum hits: pitch-swept sines for the bodies and filtered noise for the rattles.
#include "engine/audio/synth/Drums.h"

#include <cmath>

#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"

namespace engine::synth {

void Thump(ClipBuffer& out, double time, float fromHz, float toHz, float length, float velocity) {
  const int first = ClipBuffer::FrameOf(time);
  const int frames = ClipBuffer::FrameOf(length);
  const float rate = ClipBuffer::kRate;
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The pitch falls toward toHz with a 35 ms time constant: a kick starts at 160 Hz and is near
    // 89 Hz after 35 ms.
    const float hz = toHz + (fromHz - toHz) * std::exp(-t / 0.035f);
    // The 2 ms rise starts the hit from zero, so it does not click. The fall scales with length
    // and leaves about 4% when the loop stops, since exp(-1 / 0.3) is 0.036.
    const float amp = velocity * std::min(1.0f, t / 0.002f) * std::exp(-t / (length * 0.3f));
    out.Add(first + i, SineCycles(phase) * amp);
    // Phase is summed in cycles frame by frame because the pitch keeps moving; hz * t would give
    // the wrong pitch during the sweep.
    phase += hz / rate;
  }
}

void Kick(ClipBuffer& out, double time, float velocity) {
  Thump(out, time, 160, 48, 0.45f, velocity);
  // A 12 ms noise burst puts the click on top of the body. Its seed is fixed, so kicks differ only
  // in level.
  AddNoise(out, time, 0.012, {.filter = Biquad::Shape::kBandPass,
                              .hz = [](float) { return 3500.0f; },
                              .level = [velocity](float t) { return 0.25f * velocity * std::exp(-t / 0.003f); },
                              .q = 0.8f,
                              .seed = 3});
}

// Velocity scales body and rattle alike, so their balance holds at any level, while the seed
// changes just the noise.
void Snare(ClipBuffer& out, double time, float velocity, std::uint32_t seed) {
  Thump(out, time, 260, 185, 0.16f, 0.45f * velocity);
  AddNoise(out, time, 0.25, {.filter = Biquad::Shape::kHighPass,
                             .hz = [](float) { return 1800.0f; },
                             .level = [velocity](float t) { return 0.55f * velocity * AttackDecay(t, 0.001f, 0.055f); },
                             .q = 0.7f,
                             .seed = seed});
}

void HiHat(ClipBuffer& out, double time, float velocity, bool open, std::uint32_t seed, float pan) {
  // The noise length below is about five times this fall in both cases (0.6 to 0.12 and 0.12 to
  // 0.025), so change them together.
  const float fall = open ? 0.12f : 0.025f;
  AddNoise(out, time, open ? 0.6 : 0.12, {.filter = Biquad::Shape::kHighPass,
                                          .hz = [](float) { return 7500.0f; },
                                          .level = [=](float t) { return 0.3f * velocity * AttackDecay(t, 0.0005f, fall); },
                                          .q = 0.9f,
                                          .pan = pan,
                                          .seed = seed,
                                          .twoPoles = true});
}

void Shaker(ClipBuffer& out, double time, float velocity, std::uint32_t seed, float pan) {
  AddNoise(out, time, 0.09, {.filter = Biquad::Shape::kBandPass,
                             .hz = [](float) { return 6000.0f; },
                             .level = [=](float t) { return 0.25f * velocity * Hump(t, 0.02f, 0.09f); },
                             .q = 1.2f,
                             .pan = pan,
                             .seed = seed});
}

void Clap(ClipBuffer& out, double time, float velocity, std::uint32_t seed) {
  // A few bursts a hair apart, then the room: that spread is what makes hands sound like a clap.
  for (int burst = 0; burst < 3; ++burst) {
    // Bursts start at 0, 11 and 22 ms. The first two last 12 ms and barely overlap the next; the
    // third runs 0.2 s with a slower fall and stands in for the room.
    AddNoise(out, time + burst * 0.011, burst == 2 ? 0.2 : 0.012,
             {.filter = Biquad::Shape::kBandPass,
              .hz = [](float) { return 1400.0f; },
              .level = [=](float t) { return 0.6f * velocity * AttackDecay(t, 0.0005f, burst == 2 ? 0.05f : 0.004f); },
              .q = 1.1f,
              .seed = seed + static_cast<std::uint32_t>(burst)});
  }
}

}  // namespace engine::synth

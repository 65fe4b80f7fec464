// Sounds of the player's vehicle: the engine (start and running loop), gears, horns, reverse beeper, impacts.
#include <cmath>
#include <functional>

#include "engine/audio/synth/ClipRecipes.h"
#include "engine/audio/synth/Drums.h"
#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/SynthRandom.h"
#include "engine/audio/synth/Tone.h"

namespace engine::synth {

namespace {

constexpr float kRate = ClipBuffer::kRate;

// One combustion: a low resonant knock from the exhaust and a brighter crack from the block. A train of
// these at the firing rate is the engine; its spectrum is harmonic in the firing rate.
void Firing(ClipBuffer& out, int frame, float amplitude, std::uint32_t seed) {
  const int frames = ClipBuffer::FrameOf(0.032);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float knock = std::exp(-t / 0.0075f) * SineCycles(92.0 * t);
    const float crack = 0.3f * std::exp(-t / 0.0022f) * SineCycles(310.0 * t);
    out.Add(frame + i, amplitude * (knock + crack));
  }
  AddNoise(out, static_cast<double>(frame) / kRate, 0.02,
           {.filter = Biquad::Shape::kLowPass,
            .hz = [](float) { return 1100.0f; },
            .level = [amplitude](float t) { return 0.35f * amplitude * std::exp(-t / 0.005f); },
            .q = 0.7f,
            .seed = seed});
}

// Fires the engine from `start` to `end` seconds at a rate (Hz) and level that follow curves over time.
void FiringTrain(ClipBuffer& out, double start, double end, const std::function<float(float)>& rate,
                 const std::function<float(float)>& level, std::uint32_t seed) {
  SynthRandom random(seed);
  int count = 0;
  for (double t = start; t < end; ++count) {
    const auto local = static_cast<float>(t - start);
    const float lope = count % 2 == 0 ? 1.0f : 0.86f;  // uneven cylinders give the idle its character
    Firing(out, ClipBuffer::FrameOf(t), level(local) * lope * random.Range(0.88f, 1.0f), seed + count);
    t += 1.0 / rate(local);
  }
}

Instrument HornVoice() {
  Instrument horn{.partials = {}, .envelope = {0.012f, 0.12f, 0.85f, 0.04f}};
  for (int n = 1; n <= 10; ++n) horn.partials.push_back({static_cast<float>(n), std::pow(static_cast<float>(n), -0.75f)});
  return horn;
}

}  // namespace

ClipBuffer EngineLoop() {
  // Two seconds of idle at 40 firings a second (a four-cylinder at 1200 rpm): long enough that the small
  // differences between firings do not repeat audibly. Every component repeats a whole number of times in
  // the loop, so it has no seam; the vehicle raises the pitch with the revs.
  constexpr int kFirings = 80;
  ClipBuffer out(2.0, 1, true);
  SynthRandom random(60);
  for (int k = 0; k < kFirings; ++k) {
    const float lope = k % 2 == 0 ? 1.0f : 0.86f;
    Firing(out, k * out.frames() / kFirings, lope * random.Range(0.9f, 1.0f), 100u + k);
  }
  for (int i = 0; i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out.Add(i, 0.25f * SineCycles(40.0 * t) + 0.12f * SineCycles(80.0 * t + 0.3));
  }
  ApplyLowPass(out, 2400);
  ApplyHighPass(out);
  out.Normalize(0.7f);
  return out;
}

ClipBuffer EngineStart() {
  // The starter cranks for half a second, the engine catches, flares and settles to idle.
  ClipBuffer out(1.65, 1);
  double phase = 0;
  for (int i = 0; i < ClipBuffer::FrameOf(0.62); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float compression = std::pow(std::abs(SineCycles(4.5 * t)), 2.0f);  // nine strokes a second
    const float hz = 150 + 25 * compression;
    float saw = 0;
    for (int n = 1; n <= 6; ++n) saw += SineCycles(phase * n) / static_cast<float>(n);
    const float level = 0.45f * (0.35f + 0.65f * compression) * std::min(1.0f, t / 0.02f) *
                        (t > 0.55f ? (0.62f - t) / 0.07f : 1.0f);
    out.Add(i, saw * level);
    phase += hz / kRate;
  }
  AddNoise(out, 0, 0.62, {.filter = Biquad::Shape::kBandPass,
                          .hz = [](float) { return 2200.0f; },
                          .level = [](float t) { return 0.25f * std::pow(std::abs(SineCycles(4.5 * t)), 2.0f); },
                          .q = 1.2f,
                          .seed = 61});
  const auto rate = [](float t) {
    if (t < 0.25f) return 18.0f + (75.0f - 18.0f) * t / 0.25f;  // the flare
    return 40.0f + 35.0f * std::exp(-(t - 0.25f) / 0.18f);     // settling to idle
  };
  const auto level = [](float t) {
    const float fade = t > 0.85f ? std::max(0.0f, 1 - (t - 0.85f) / 0.2f) : 1.0f;
    return (0.8f + 0.4f * std::exp(-std::pow((t - 0.25f) / 0.15f, 2.0f))) * fade;
  };
  FiringTrain(out, 0.55, 1.6, rate, level, 62);
  ApplyLowPass(out, 2600);
  ApplyHighPass(out);
  out.Normalize(0.8f);
  out.FadeEdges(0.003, 0.05);
  return out;
}

ClipBuffer GearSwitch() {
  // The lever's "clack" into the gate and the box's "clunk" as the gear engages.
  ClipBuffer out(0.3, 1);
  for (int click = 0; click < 2; ++click) {
    AddNoise(out, click * 0.065, 0.03, {.filter = Biquad::Shape::kBandPass,
                                        .hz = [click](float) { return click == 0 ? 2600.0f : 1700.0f; },
                                        .level = [](float t) { return std::exp(-t / 0.005f); },
                                        .q = 1.4f,
                                        .seed = 70u + click});
  }
  Thump(out, 0.065, 140, 75, 0.2f, 0.7f);
  out.Normalize(0.6f);
  out.FadeEdges(0.0005, 0.03);
  return out;
}

ClipBuffer ReverseBeep() {
  // One beep and a pause, a second long: looped, it is the reversing alarm.
  ClipBuffer out(1.0, 1, true);
  Instrument beep{.partials = {{1, 1}, {2, 0.12f}, {3, 0.08f}}, .envelope = {0.006f, 1.0f, 1.0f, 0.008f}};
  PlayNote(out, beep, 0.0, 0.42, 1250, 1.0f);
  out.Normalize(0.55f);
  return out;
}

ClipBuffer Horn(int variant) {
  ClipBuffer out(1.1, 1);
  const Instrument horn = HornVoice();
  if (variant == 1) {  // a car: two reeds a major third apart
    PlayNote(out, horn, 0, 0.55, 370, 0.8f);
    PlayNote(out, horn, 0, 0.55, 466, 0.7f);
  } else if (variant == 2) {  // a quick double toot, higher
    for (int toot = 0; toot < 2; ++toot) {
      PlayNote(out, horn, toot * 0.2, 0.12, 440, 0.8f);
      PlayNote(out, horn, toot * 0.2, 0.12, 554.4f, 0.7f);
    }
  } else {  // a truck's air horn: a low major chord that swells onto pitch
    Instrument air = horn;
    air.glideCents = -60;
    air.glideTime = 0.08f;
    air.envelope.attack = 0.05f;
    for (float hz : {220.0f, 277.2f, 329.6f}) PlayNote(out, air, 0, 0.85, hz, 0.7f);
  }
  ApplyLowPass(out, 5000);
  out.TrimTail(1e-3f, 0.03);
  out.Normalize(0.75f);
  return out;
}

ClipBuffer Impact() {
  // A heavy body thud with a short crunch and a metallic rattle after it.
  ClipBuffer out(0.65, 1);
  Thump(out, 0, 140, 45, 0.55f, 1.0f);
  AddNoise(out, 0, 0.2, {.filter = Biquad::Shape::kLowPass,
                         .hz = [](float t) { return 2500.0f * std::exp(-t / 0.08f) + 300; },
                         .level = [](float t) { return 0.8f * AttackDecay(t, 0.001f, 0.05f); },
                         .q = 0.9f,
                         .seed = 80});
  AddNoise(out, 0.02, 0.3, {.filter = Biquad::Shape::kBandPass,
                            .hz = [](float) { return 950.0f; },
                            .level = [](float t) { return 0.3f * AttackDecay(t, 0.002f, 0.09f); },
                            .q = 6,
                            .seed = 81});
  out.Normalize(0.85f);
  out.FadeEdges(0, 0.08);
  return out;
}

}  // namespace engine::synth

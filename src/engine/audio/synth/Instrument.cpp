// Note rendering: additive synthesis with multiplicative envelopes, so a note costs a few operations per
// partial and sample.
#include "engine/audio/synth/Instrument.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Oscillator.h"

namespace engine::synth {

namespace {
// A note ends once it is 60 dB below full level; a partial drops out 80 dB down.
constexpr float kSilence = 1e-3f;
constexpr float kPartialSilence = 1e-4f;
}

Instrument Instrument::Bell() {
  // Struck-bar partials: the inharmonic ones fade quickly so the fundamental stays in tune.
  return {.partials = {{1, 1, 0.5f}, {2, 0.45f, 2}, {3.01f, 0.2f, 4}, {4.17f, 0.12f, 7}, {5.43f, 0.08f, 10},
                       {8.0f, 0.04f, 16}},
          .envelope = {0.002f, 0.9f, 0.0f, 0.4f}};
}

Instrument Instrument::Marimba() {
  return {.partials = {{1, 1, 1.5f}, {4, 0.25f, 12}, {9.9f, 0.05f, 30}}, .envelope = {0.002f, 0.35f, 0, 0.12f}};
}

Instrument Instrument::Pluck() {
  return {.partials = {{1, 1, 1}, {2, 0.5f, 3}, {3, 0.3f, 5}, {4, 0.18f, 8}, {5, 0.1f, 11}, {6, 0.06f, 14}},
          .envelope = {0.003f, 0.45f, 0.0f, 0.1f}};
}

Instrument Instrument::ElectricPiano() {
  return {.partials = {{1, 1, 0.6f}, {2, 0.35f, 2.5f}, {3, 0.12f, 5}, {4, 0.1f, 7}, {7, 0.05f, 18}},
          .envelope = {0.004f, 1.2f, 0.25f, 0.3f},
          .vibratoHz = 4.5f,
          .vibratoCents = 3};
}

Instrument Instrument::Pad() {
  return {.partials = {{1, 1, 0, -7}, {1, 0.8f, 0, 7}, {2, 0.35f, 0, 4}, {3, 0.15f, 0, -4}, {4, 0.06f}},
          .envelope = {0.6f, 2.0f, 0.8f, 0.9f},
          .vibratoHz = 0.3f,
          .vibratoCents = 4,
          .gain = 0.6f};
}

Instrument Instrument::Brass() {
  Instrument brass{.partials = {}, .envelope = {0.03f, 0.4f, 0.7f, 0.12f}, .vibratoHz = 5.5f, .vibratoCents = 6,
                   .glideCents = -40, .glideTime = 0.05f};
  for (int n = 1; n <= 8; ++n) brass.partials.push_back({static_cast<float>(n), 1.0f / n, 0.3f * n});
  return brass;
}

Instrument Instrument::Bass() {
  return {.partials = {{1, 1, 0.5f}, {2, 0.4f, 3}, {3, 0.15f, 6}}, .envelope = {0.004f, 0.4f, 0.5f, 0.06f}};
}

Instrument Instrument::Lead() {
  return {.partials = {{1, 1}, {2, 0.3f, 1}, {3, 0.25f, 1.5f}, {5, 0.08f, 3}, {1, 0.4f, 0, 9}},
          .envelope = {0.01f, 0.5f, 0.6f, 0.12f},
          .vibratoHz = 5.2f,
          .vibratoCents = 10};
}

Instrument Instrument::SoftSquare() {
  // Odd harmonics, rolled off: the friendly "game" tone of coins and menus.
  return {.partials = {{1, 1}, {3, 0.25f, 4}, {5, 0.1f, 8}, {7, 0.04f, 12}},
          .envelope = {0.002f, 0.12f, 0.6f, 0.05f}};
}

void PlayNote(ClipBuffer& out, const Instrument& instrument, double start, double duration, float hz,
              float velocity, float pan) {
  const Envelope& env = instrument.envelope;
  const float rate = ClipBuffer::kRate;
  const int first = ClipBuffer::FrameOf(start);
  const int held = std::max(1, ClipBuffer::FrameOf(duration));
  const int tail = ClipBuffer::FrameOf(env.release * 7);  // about -60 dB
  const int attackFrames = std::max(1, ClipBuffer::FrameOf(env.attack));
  const float decayStep = std::exp(-1.0f / (std::max(env.decay, 1e-3f) * rate));
  const float releaseStep = std::exp(-1.0f / (std::max(env.release, 1e-3f) * rate));

  struct Running {
    std::uint32_t phase;
    float amplitude;  // includes the partial's own fade so far
    float fadeStep;
    float ratio;
  };
  std::vector<Running> partials;
  for (const Partial& p : instrument.partials) {
    if (hz * p.ratio > 0.45f * rate) continue;  // above what 48 kHz can carry
    partials.push_back({0, p.amplitude * instrument.gain * velocity, std::exp(-p.decay / rate),
                        p.ratio * CentsFactor(p.detuneCents)});
  }

  // Rendered in blocks: the envelope per sample, the pitch (vibrato, glide) once per block, and each partial
  // in a tight loop of its own.
  constexpr int kBlock = 64;
  const float* table = SineTable();
  float envelope[kBlock];
  float sum[kBlock];
  float level = 0;     // envelope above the sustain part, decaying toward sustain
  float released = 1;  // release factor once the note is over
  const int total = held + tail;
  for (int base = 0; base < total && !partials.empty(); base += kBlock) {
    const int count = std::min(kBlock, total - base);
    int audible = count;
    for (int j = 0; j < count; ++j) {
      const int i = base + j;
      level = i < attackFrames ? static_cast<float>(i + 1) / attackFrames
                               : env.sustain + (level - env.sustain) * decayStep;
      if (i >= held) released *= releaseStep;
      envelope[j] = level * released;
      if (i > attackFrames && envelope[j] * velocity < kSilence) {
        audible = j;
        break;
      }
    }

    const float t = static_cast<float>(base) / rate;
    float cents = 0;
    if (instrument.vibratoCents != 0) {
      cents += instrument.vibratoCents * SineCycles(instrument.vibratoHz * t) * std::min(1.0f, t * 4);
    }
    if (instrument.glideCents != 0 && t < instrument.glideTime * 8) {
      cents += instrument.glideCents * std::exp(-t / instrument.glideTime);
    }
    const double cycles = hz * (cents == 0 ? 1.0f : CentsFactor(cents)) / rate;

    std::fill(sum, sum + audible, 0.0f);
    for (std::size_t k = 0; k < partials.size();) {
      Running& p = partials[k];
      const std::uint32_t step = PhaseStep(cycles * p.ratio);
      std::uint32_t phase = p.phase;
      float amplitude = p.amplitude;
      for (int j = 0; j < audible; ++j) {
        sum[j] += SineFixed(table, phase) * amplitude;
        phase += step;  // wraps at one cycle
        amplitude *= p.fadeStep;
      }
      p.phase = phase;
      p.amplitude = amplitude;
      if (amplitude < kPartialSilence && base > attackFrames) {
        p = partials.back();  // faded out: the order of partials does not matter
        partials.pop_back();
      } else {
        ++k;
      }
    }
    for (int j = 0; j < audible; ++j) out.Add(first + base + j, sum[j] * envelope[j], pan);
    if (audible < count) break;
  }
}

void PlayMidi(ClipBuffer& out, const Instrument& instrument, double start, double duration, int midi, float velocity,
              float pan) {
  PlayNote(out, instrument, start, duration, NoteHz(static_cast<float>(midi)), velocity, pan);
}

}  // namespace engine::synth

// Cheap periodic waveforms for the synthesizer, by phase in cycles. Sine comes from a table: clips are
// sums of many partials and std::sin per sample would make music slow to build.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine::synth {

constexpr int kSineTableSize = 4096;

// kSineTableSize + 1 points of one sine cycle (the last equals the first, for interpolation).
const float* SineTable();

// Sine of a phase in [0, 1) cycles, from the table with linear interpolation (about -100 dB of error).
inline float SineUnit(const float* table, float phase) {
  const float position = phase * kSineTableSize;
  int index = static_cast<int>(position);
  if (index >= kSineTableSize) index = kSineTableSize - 1;
  const auto fraction = static_cast<float>(position - index);
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Sine of a fixed-point phase, where 2^32 is one cycle: the phase wraps by itself, which keeps the inner loop of
// additive synthesis free of slow float-to-int round trips.
static_assert(kSineTableSize == 1 << 12);
inline float SineFixed(const float* table, std::uint32_t phase) {
  const std::uint32_t index = phase >> 20;
  const float fraction = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Cycles per sample as a fixed-point phase step.
inline std::uint32_t PhaseStep(double cycles) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>((cycles - std::floor(cycles)) * 4294967296.0));
}

// Sine of any phase in cycles, also negative.
inline float SineCycles(double phase) { return SineUnit(SineTable(), static_cast<float>(phase - std::floor(phase))); }

// Equal temperament, A4 = 440 Hz, MIDI note numbers (60 = middle C).
inline float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// The frequency factor of a small detune in cents (within a semitone or so), without calling exp2.
inline float CentsFactor(float cents) {
  const float x = cents * 0.000577622650f;  // ln(2) / 1200
  return 1 + x * (1 + x * (0.5f + x * (1.0f / 6)));
}

}  // namespace engine::synth

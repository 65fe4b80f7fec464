// The sine table, built once on first use.
#include "engine/audio/synth/Oscillator.h"

#include <array>
#include <numbers>

namespace engine::synth {

const float* SineTable() {
  static const std::array<float, kSineTableSize + 1> table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSineTableSize));
    t[kSineTableSize] = t[0];
    return t;
  }();
  return table.data();
}

}  // namespace engine::synth

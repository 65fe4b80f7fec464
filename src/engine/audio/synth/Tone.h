// Single swept sine blips: the building block of clicks, ticks, beeps and whines.
#pragma once

#include "engine/audio/synth/ClipBuffer.h"

namespace engine::synth {

struct ToneShape {
  float fromHz = 1000;
  float toHz = 1000;      // the pitch glides from fromHz to toHz with time constant glide
  float glide = 0.02f;
  float attack = 0.001f;
  float fall = 0.05f;     // exponential decay time constant after the attack
  float hold = 0;         // seconds at full level before the decay starts
  float amplitude = 1;
  float pan = 0;
  float vibratoHz = 0;
  float vibratoDepth = 0;  // fraction of the frequency
};

void AddTone(ClipBuffer& out, double start, double seconds, const ToneShape& shape);

}  // namespace engine::synth

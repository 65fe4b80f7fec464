// Effects over a whole clip: a small stereo room that gives jingles and music a space to ring in, and a
// tone-darkening low-pass. On a looping buffer both keep the loop point seamless.
#pragma once

#include "engine/audio/synth/ClipBuffer.h"

namespace engine::synth {

struct ReverbSettings {
  float roomSize = 0.7f;  // 0..1, longer tail
  float damping = 0.4f;   // 0..1, darker tail
  float wet = 0.25f;
  float dry = 1.0f;
};

// Runs the room over the buffer in place. On a looping buffer it runs twice and keeps the second pass, so the
// tail of the loop's end rings into its start and the loop point is seamless.
void ApplyReverb(ClipBuffer& buffer, const ReverbSettings& settings);

// A low-pass over the whole buffer (loops handled the same way).
void ApplyLowPass(ClipBuffer& buffer, float hz, float q = 0.707f);
// A high-pass; at 20 Hz it takes out the offset that pulses and kicks leave, which would waste headroom and
// thump when a voice stops.
void ApplyHighPass(ClipBuffer& buffer, float hz = 20, float q = 0.707f);

}  // namespace engine::synth

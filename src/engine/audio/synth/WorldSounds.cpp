// Sounds of the level around the car: breaking glass, thunder, wooshes of moving things, warning alerts, animals.
#include <cmath>

#include "engine/audio/synth/ClipRecipes.h"
#include "engine/audio/synth/Drums.h"
#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/SynthRandom.h"
#include "engine/audio/synth/Tone.h"

namespace engine::synth {

// Each function layers noise, thumps, tones or notes into a fresh buffer and returns it finished.
// Effects come before Normalize, so the final peak is set with their contribution included. The
// seeds are fixed for a given sound and variant, so its random layers come out the same on each
// call. The noise curves run on time local to their own layer, not on clip time.
ClipBuffer GlassBreaking() {
  // The crash of the pane, then dozens of shards ringing and tinkling as they land, thinning out.
  ClipBuffer out(1.4, 1);
  AddNoise(out, 0, 0.35, {.filter = Biquad::Shape::kHighPass,
                          .hz = [](float) { return 2800.0f; },
                          .level = [](float t) { return AttackDecay(t, 0.001f, 0.06f); },
                          .q = 0.7f,
                          .seed = 90});
  Thump(out, 0, 300, 120, 0.12f, 0.35f);
  SynthRandom random(91);
  // Each shard draws four values in a fixed order from one generator; adding or moving a draw
  // changes the shards after it.
  for (int shard = 0; shard < 46; ++shard) {
    // The power bends an even spread towards zero: a draw of 0.5 lands at about 0.26 s instead of
    // 0.45 s.
    const double when = 0.9 * std::pow(random.Range(0, 1), 1.8f);  // most shards early, a few late
    const float hz = random.Range(2200, 8500);
    // Later shards are quieter: the last factor falls from 1 at the crash to 0.1 at 0.9 s.
    const float amplitude = 0.5f * random.Range(0.3f, 1.0f) * static_cast<float>(1.0 - when);
    const float fall = random.Range(0.012f, 0.06f);
    // Six time constants let the ring decay to about 0.25% before it is cut. The latest, longest
    // shard ends near 1.26 s, inside the 1.4 s clip.
    AddTone(out, when, fall * 6, {.fromHz = hz, .toHz = hz, .attack = 0.0004f, .fall = fall, .amplitude = amplitude});
    AddTone(out, when, fall * 4, {.fromHz = hz * 1.47f, .toHz = hz * 1.47f, .attack = 0.0004f, .fall = fall * 0.6f,
                                  .amplitude = amplitude * 0.5f});
  }
  ApplyReverb(out, {.roomSize = 0.4f, .damping = 0.3f, .wet = 0.15f});
  out.Normalize(0.8f);
  out.FadeEdges(0, 0.2);
  return out;
}

ClipBuffer ThunderClap() {
  // A sharp crack overhead, then a rolling rumble that swells and fades over three seconds.
  ClipBuffer out(3.6, 1);
  AddNoise(out, 0, 0.4, {.filter = Biquad::Shape::kHighPass,
                         .hz = [](float) { return 600.0f; },
                         .level = [](float t) { return 0.9f * AttackDecay(t, 0.002f, 0.045f); },
                         .q = 0.7f,
                         .seed = 95});
  Thump(out, 0.01, 90, 32, 1.2f, 0.8f);
  SynthRandom random(96);
  float rolls[6];
  // The peak time of each roll, in seconds of the rumble's own time.
  for (float& r : rolls) r = random.Range(0.2f, 2.6f);
  AddNoise(out, 0.02, 3.55, {.filter = Biquad::Shape::kLowPass,
                             .hz = [](float t) { return 160.0f + 500.0f * std::exp(-t / 0.4f); },
                             .level = [&rolls](float t) {
                               float swell = 0;
                               // The shift puts the hump's peak at t = r: a roll at 2.0 starts at
                               // 1.7 and is gone by 2.7.
                               for (float r : rolls) swell += Hump(t - r + 0.3f, 0.3f, 1.0f);
                               // The 80 ms ramp keeps the rumble from covering the crack, even
                               // when a roll has begun before t = 0. The last factor reaches zero
                               // just as the noise ends.
                               return (0.9f * std::exp(-t / 1.2f) + 0.35f * swell) * std::min(1.0f, t / 0.08f) *
                                      std::max(0.0f, 1 - t / 3.55f);
                             },
                             .q = 0.8f,
                             .seed = 97,
                             .twoPoles = true});
  out.Normalize(0.85f);
  out.FadeEdges(0, 0.3);
  return out;
}

ClipBuffer Woosh(int variant) {
  struct Sweep {
    double seconds;
    float fromHz, toHz, peakAt, q;
  };
  // 1: a car passing, 2: a quick swipe, 3: a slow falling gust.
  const Sweep sweeps[] = {{0.65, 300, 2600, 0.4f, 1.6f}, {0.4, 900, 5200, 0.28f, 2.2f}, {0.85, 3200, 380, 0.3f, 1.3f}};
  // Variants count from 1 and wrap, so 4 gives the first sweep again.
  const Sweep& s = sweeps[(variant - 1) % 3];
  ClipBuffer out(s.seconds, 1);
  const auto length = static_cast<float>(s.seconds);
  // The frequency moves by equal ratios in equal times, so the sweep sounds even: variant 1 passes
  // about 883 Hz halfway from 300 to 2600. peakAt is a fraction of the length, here 0.26 s of
  // 0.65.
  AddNoise(out, 0, s.seconds, {.filter = Biquad::Shape::kBandPass,
                               .hz = [=](float t) { return s.fromHz * std::pow(s.toHz / s.fromHz, t / length); },
                               .level = [=](float t) { return Hump(t, length * s.peakAt, length); },
                               .q = s.q,
                               .seed = 100u + variant,
                               .twoPoles = true});
  out.Normalize(0.6f);
  out.FadeEdges(0.005, 0.02);
  return out;
}

ClipBuffer Alert(int variant) {
  ClipBuffer out(0.9, 1);
  if (variant == 1) {  // a two-tone "ding-dong" warning
    const Instrument bell = Instrument::Bell();
    PlayMidi(out, bell, 0, 0.25, 83, 1.0f);
    PlayMidi(out, bell, 0.28, 0.4, 79, 1.0f);
    ApplyReverb(out, {.roomSize = 0.4f, .wet = 0.12f});
  } else if (variant == 2) {  // three quick rising beeps
    const Instrument square = Instrument::SoftSquare();
    const int notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) PlayMidi(out, square, i * 0.11, 0.07, notes[i], 0.8f);
  } else {  // a low double buzz, "uh-oh"
    Instrument buzz = Instrument::Brass();
    buzz.envelope = {0.01f, 0.2f, 0.7f, 0.04f};
    PlayMidi(out, buzz, 0, 0.15, 64, 0.9f);
    PlayMidi(out, buzz, 0.22, 0.25, 60, 0.9f);
    ApplyLowPass(out, 2200);
  }
  // The variants differ in length, so the shared 0.9 s buffer is trimmed after the effects, when
  // any reverb tail is already in it.
  out.TrimTail(1e-3f, 0.05);
  out.Normalize(variant == 2 ? 0.55f : 0.65f);  // the square beeps are dense and carry further
  return out;
}

ClipBuffer Moo() {
  // A cow's low call: a buzzing voice rich in harmonics that swells up in pitch, holds and sinks, dulled as
  // through a big mouth.
  ClipBuffer out(1.5, 1);
  for (int k = 1; k <= 12; ++k) {
    const auto h = static_cast<float>(k);
    AddTone(out, 0.02, 1.45, {.fromHz = 82 * h, .toHz = 118 * h, .glide = 0.3f, .attack = 0.12f, .fall = 0.25f,
                              .hold = 0.75f, .amplitude = 1.0f / h, .vibratoHz = 5.5f, .vibratoDepth = 0.015f});
  }
  ApplyLowPass(out, 750, 1.2f);
  out.Normalize(0.8f);
  out.FadeEdges(0.01, 0.15);
  return out;
}

}  // namespace engine::synth

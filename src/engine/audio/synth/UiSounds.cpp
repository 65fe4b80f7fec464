// Interface and reward sounds: short, soft and bright, so they read as feedback without tiring the ear.
#include <cmath>

#include "engine/audio/synth/ClipRecipes.h"
#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/Tone.h"

namespace engine::synth {

namespace {

void Tick(ClipBuffer& out, double time, float hz, float amplitude, std::uint32_t seed) {
  AddNoise(out, time, 0.006, {.filter = Biquad::Shape::kBandPass,
                              .hz = [hz](float) { return hz; },
                              .level = [amplitude](float t) { return amplitude * std::exp(-t / 0.0012f); },
                              .q = 1.5f,
                              .seed = seed});
}

}  // namespace

ClipBuffer ButtonClick() {
  // A rounded "pop": a falling blip over a short body, with a tiny tick on top for definition.
  ClipBuffer out(0.07, 1);
  AddTone(out, 0, 0.07, {.fromHz = 1700, .toHz = 820, .glide = 0.006f, .attack = 0.0008f, .fall = 0.012f});
  AddTone(out, 0, 0.07, {.fromHz = 520, .toHz = 430, .glide = 0.01f, .attack = 0.001f, .fall = 0.018f, .amplitude = 0.6f});
  Tick(out, 0, 4200, 0.5f, 21);
  out.Normalize(0.55f);
  out.FadeEdges(0.0005, 0.01);
  return out;
}

ClipBuffer ScrollTick() {
  // A small wood-block tick: two bright partials that die within a few milliseconds.
  ClipBuffer out(0.035, 1);
  AddTone(out, 0, 0.035, {.fromHz = 2400, .toHz = 2300, .attack = 0.0005f, .fall = 0.005f});
  AddTone(out, 0, 0.035, {.fromHz = 3900, .toHz = 3800, .attack = 0.0005f, .fall = 0.003f, .amplitude = 0.4f});
  Tick(out, 0, 6000, 0.3f, 22);
  out.Normalize(0.4f);
  out.FadeEdges(0.0005, 0.005);
  return out;
}

ClipBuffer CoinPickup() {
  // The classic two-note coin: B5 then E6, with a faint bell an octave up for sparkle.
  ClipBuffer out(0.5, 1);
  const Instrument square = Instrument::SoftSquare();
  PlayMidi(out, square, 0, 0.06, 83, 0.8f);
  PlayMidi(out, square, 0.065, 0.22, 88, 0.9f);
  PlayMidi(out, Instrument::Bell(), 0.065, 0.2, 100, 0.25f);
  ApplyReverb(out, {.roomSize = 0.4f, .wet = 0.12f});
  out.Normalize(0.7f);
  out.FadeEdges(0, 0.06);
  return out;
}

ClipBuffer Purchase() {
  // A till's "ka-ching": two metallic hits, then a rising C major arpeggio on bells.
  ClipBuffer out(1.1, 1);
  for (int hit = 0; hit < 2; ++hit) {
    AddTone(out, hit * 0.07, 0.3, {.fromHz = 3520, .toHz = 3520, .fall = 0.05f, .amplitude = 0.35f});
    AddTone(out, hit * 0.07, 0.3, {.fromHz = 5274, .toHz = 5274, .fall = 0.03f, .amplitude = 0.25f});
    Tick(out, hit * 0.07, 3000, 0.6f, 30 + hit);
  }
  const Instrument bell = Instrument::Bell();
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) PlayMidi(out, bell, 0.16 + i * 0.06, 0.15, notes[i], 0.55f + 0.1f * i);
  PlayMidi(out, Instrument::Pluck(), 0.34, 0.3, 60, 0.4f);
  ApplyReverb(out, {.roomSize = 0.55f, .wet = 0.2f});
  out.Normalize(0.75f);
  out.FadeEdges(0.0005, 0.15);
  return out;
}

ClipBuffer PurchaseFailed() {
  // A soft "bonk-bonk" down a minor third: clearly a no, never harsh.
  ClipBuffer out(0.55, 1);
  Instrument bonk = Instrument::SoftSquare();
  bonk.envelope = {0.004f, 0.12f, 0.35f, 0.05f};
  PlayMidi(out, bonk, 0, 0.12, 57, 0.9f);
  PlayMidi(out, bonk, 0.16, 0.22, 54, 0.9f);
  ApplyLowPass(out, 1800);
  out.Normalize(0.5f);  // a sustained tone: a lower peak keeps it as loud as the short sounds
  out.FadeEdges(0.002, 0.08);
  return out;
}

ClipBuffer Transition() {
  // An airy rise with a faint chord behind it, for panels sliding in.
  ClipBuffer out(0.75, 1);
  AddNoise(out, 0, 0.75, {.filter = Biquad::Shape::kBandPass,
                          .hz = [](float t) { return 350.0f * std::exp2(t * 4.5f); },
                          .level = [](float t) { return 0.7f * Hump(t, 0.42f, 0.75f); },
                          .q = 1.8f,
                          .seed = 40,
                          .twoPoles = true});
  Instrument shimmer = Instrument::Pad();
  shimmer.envelope = {0.25f, 0.5f, 0.5f, 0.12f};
  for (int midi : {72, 76, 79}) PlayMidi(out, shimmer, 0.05, 0.45, midi, 0.12f);
  out.Normalize(0.55f);
  out.FadeEdges(0.01, 0.1);
  return out;
}

ClipBuffer CameraFlash() {
  // Shutter: two clicks of the blades, then the thin rising whine of the flash recharging.
  ClipBuffer out(0.6, 1);
  for (int blade = 0; blade < 2; ++blade) {
    AddNoise(out, blade * 0.065, 0.03, {.filter = Biquad::Shape::kHighPass,
                                        .hz = [](float) { return 2500.0f; },
                                        .level = [](float t) { return std::exp(-t / 0.004f); },
                                        .q = 0.8f,
                                        .seed = 50u + blade});
    AddTone(out, blade * 0.065, 0.03, {.fromHz = 900, .toHz = 700, .fall = 0.006f, .amplitude = 0.4f});
  }
  AddTone(out, 0.12, 0.46, {.fromHz = 1800, .toHz = 5200, .glide = 0.18f, .attack = 0.05f, .fall = 0.15f,
                             .amplitude = 0.12f});
  out.Normalize(0.6f);
  out.FadeEdges(0.0005, 0.05);
  return out;
}

ClipBuffer Star() {
  // A sparkle: a quick run up the pentatonic scale on bells.
  ClipBuffer out(0.9, 1);
  const Instrument bell = Instrument::Bell();
  const int notes[] = {84, 86, 88, 91, 93, 96};
  for (int i = 0; i < 6; ++i) PlayMidi(out, bell, i * 0.045, 0.12, notes[i], 1.0f - 0.08f * i);
  ApplyReverb(out, {.roomSize = 0.6f, .wet = 0.25f});
  out.Normalize(0.65f);
  out.FadeEdges(0, 0.15);
  return out;
}

ClipBuffer Checkpoint() {
  // A bright two-note chime up a fifth: "got it, keep going".
  ClipBuffer out(0.75, 1);
  const Instrument bell = Instrument::Bell();
  PlayMidi(out, bell, 0, 0.1, 79, 0.8f);
  PlayMidi(out, bell, 0.1, 0.3, 86, 1.0f);
  PlayMidi(out, Instrument::Marimba(), 0.1, 0.2, 74, 0.4f);
  ApplyReverb(out, {.roomSize = 0.5f, .wet = 0.18f});
  out.Normalize(0.7f);
  out.FadeEdges(0, 0.12);
  return out;
}

ClipBuffer Parking() {
  // A warm rising E major triad on electric piano with a bell on the last note: parked.
  ClipBuffer out(1.1, 1);
  const Instrument piano = Instrument::ElectricPiano();
  const int notes[] = {64, 68, 71};
  for (int i = 0; i < 3; ++i) PlayMidi(out, piano, i * 0.09, 0.5 - i * 0.09, notes[i], 0.8f);
  PlayMidi(out, Instrument::Bell(), 0.18, 0.3, 83, 0.35f);
  ApplyReverb(out, {.roomSize = 0.6f, .wet = 0.2f});
  out.Normalize(0.7f);
  out.FadeEdges(0, 0.2);
  return out;
}

}  // namespace engine::synth

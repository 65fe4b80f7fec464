// Short tunes for winning and failing, in equal temperament: fanfares in major keys, gentle falls in minor.
#include <initializer_list>

#include "engine/audio/synth/ClipRecipes.h"
#include "engine/audio/synth/Drums.h"
#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/Effects.h"

namespace engine::synth {

namespace {

struct Note {
  double start;
  double length;
  int midi;
  float velocity = 0.8f;
};

void Play(ClipBuffer& out, const Instrument& instrument, std::initializer_list<Note> notes) {
  for (const Note& n : notes) PlayMidi(out, instrument, n.start, n.length, n.midi, n.velocity);
}

void Chord(ClipBuffer& out, const Instrument& instrument, double start, double length,
           std::initializer_list<int> midis, float velocity) {
  for (int m : midis) PlayMidi(out, instrument, start, length, m, velocity);
}

ClipBuffer Finish(ClipBuffer out, float wet, float peak) {
  ApplyReverb(out, {.roomSize = 0.65f, .damping = 0.45f, .wet = wet});
  out.TrimTail(1e-3f, 0.15);
  out.Normalize(peak);
  return out;
}

}  // namespace

ClipBuffer LevelWin() {
  // A brass fanfare: a rising pickup into a held C major chord, bells sparkling on top.
  ClipBuffer out(2.8, 1);
  const Instrument brass = Instrument::Brass();
  Play(out, brass, {{0, 0.1, 67}, {0.13, 0.1, 72}, {0.26, 0.1, 76}, {0.39, 0.38, 79, 0.9f}, {0.8, 0.1, 76},
                    {0.93, 0.9, 84, 0.9f}});
  Chord(out, brass, 0.93, 0.9, {60, 64, 67}, 0.45f);
  Chord(out, Instrument::Pluck(), 0.93, 0.5, {48, 55}, 0.6f);
  Play(out, Instrument::Bell(), {{0.93, 0.2, 96, 0.3f}, {1.05, 0.2, 100, 0.3f}, {1.17, 0.3, 103, 0.3f}});
  Kick(out, 0.93, 0.5f);
  return Finish(std::move(out), 0.22f, 0.8f);
}

ClipBuffer WinJingle(int variant) {
  ClipBuffer out(2.6, 1);
  if (variant == 1) {  // a marimba run up to a bright chord
    const Instrument marimba = Instrument::Marimba();
    Play(out, marimba, {{0, 0.08, 72}, {0.08, 0.08, 74}, {0.16, 0.08, 76}, {0.24, 0.08, 79}, {0.32, 0.08, 81},
                        {0.4, 0.5, 84, 1.0f}});
    Chord(out, Instrument::ElectricPiano(), 0.4, 0.8, {60, 64, 67, 72}, 0.5f);
  } else if (variant == 2) {  // a little IV - V - I cadence on electric piano with a melody on bells
    const Instrument piano = Instrument::ElectricPiano();
    Chord(out, piano, 0, 0.3, {53, 57, 60}, 0.5f);
    Chord(out, piano, 0.33, 0.3, {55, 59, 62}, 0.5f);
    Chord(out, piano, 0.66, 0.9, {48, 52, 55, 60}, 0.55f);
    Play(out, Instrument::Bell(), {{0, 0.3, 77}, {0.33, 0.3, 79}, {0.66, 0.6, 84, 1.0f}});
  } else {  // a G major arpeggio on plucks that lands on a brass chord
    const Instrument pluck = Instrument::Pluck();
    Play(out, pluck, {{0, 0.1, 67}, {0.09, 0.1, 71}, {0.18, 0.1, 74}, {0.27, 0.1, 79}, {0.36, 0.1, 83},
                      {0.45, 0.4, 86, 1.0f}});
    Chord(out, Instrument::Brass(), 0.45, 0.6, {55, 59, 62, 67}, 0.4f);
  }
  return Finish(std::move(out), 0.2f, 0.75f);
}

ClipBuffer FailJingle(int variant) {
  ClipBuffer out(2.8, 1);
  if (variant == 1) {  // the sad trombone: down by semitones, the last note wobbling
    Instrument trombone = Instrument::Brass();
    trombone.envelope = {0.04f, 0.3f, 0.75f, 0.1f};
    Play(out, trombone, {{0, 0.28, 55}, {0.32, 0.28, 54}, {0.64, 0.28, 53}});
    trombone.vibratoCents = 30;
    trombone.vibratoHz = 6;
    PlayMidi(out, trombone, 0.96, 0.8, 52, 0.8f);
  } else if (variant == 2) {  // a falling A minor arpeggio settling on a soft low chord
    Play(out, Instrument::Marimba(), {{0, 0.15, 76}, {0.16, 0.15, 72}, {0.32, 0.15, 69}, {0.48, 0.3, 64}});
    Chord(out, Instrument::ElectricPiano(), 0.48, 0.8, {45, 52, 57, 60}, 0.45f);
  } else {  // slow plucked steps down to a low E
    Play(out, Instrument::Pluck(), {{0, 0.2, 76}, {0.22, 0.2, 74}, {0.44, 0.2, 71}, {0.66, 0.5, 68}});
    PlayMidi(out, Instrument::Bass(), 0.66, 0.7, 40, 0.8f);
  }
  return Finish(std::move(out), 0.18f, 0.7f);
}

}  // namespace engine::synth

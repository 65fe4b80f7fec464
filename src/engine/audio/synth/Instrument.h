// A pitched voice for jingles and music: a set of partials under one envelope, with per-partial decay,
// vibrato and a pitch glide. Presets cover the sounds the game's clips are made of.
#pragma once

#include <vector>

#include "engine/audio/synth/ClipBuffer.h"

namespace engine::synth {

struct Partial {
  float ratio = 1;       // of the note's frequency
  float amplitude = 1;
  float decay = 0;       // extra fade per second, so bright partials die first like on a struck string
  float detuneCents = 0;
};

struct Envelope {
  float attack = 0.005f;   // seconds, linear rise
  float decay = 0.3f;      // time constant toward the sustain level
  float sustain = 0.5f;
  float release = 0.15f;   // time constant after the note ends
};

struct Instrument {
  std::vector<Partial> partials;
  Envelope envelope;
  float vibratoHz = 0;
  float vibratoCents = 0;
  float glideCents = 0;     // the note starts this far off and slides onto pitch
  float glideTime = 0.03f;
  float gain = 1;

  static Instrument Bell();
  static Instrument Marimba();
  static Instrument Pluck();
  static Instrument ElectricPiano();
  static Instrument Pad();
  static Instrument Brass();
  static Instrument Bass();
  static Instrument Lead();
  static Instrument SoftSquare();
};

// Renders one note into the buffer from `start` for `duration` seconds plus its release tail.
void PlayNote(ClipBuffer& out, const Instrument& instrument, double start, double duration, float hz,
              float velocity = 1, float pan = 0);

// A note by MIDI number (equal temperament).
void PlayMidi(ClipBuffer& out, const Instrument& instrument, double start, double duration, int midi,
              float velocity = 1, float pan = 0);

}  // namespace engine::synth

// The three music loops. Each is a whole number of bars rendered on a looping buffer, so notes that ring past
// the end carry on at the start, and the room runs over it twice so its tail does too: no seam at the loop.
#include <initializer_list>
#include <map>
#include <tuple>
#include <vector>

#include "engine/audio/synth/ClipRecipes.h"
#include "engine/audio/synth/Drums.h"
#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/Effects.h"

namespace engine::synth {

namespace {

// Start and length are in beats, counted from the fromBeat given to Melody, so one phrase can be
// placed several times.
struct Note {
  double beat;
  double beats;
  int midi;
};

struct Chord {
  std::vector<int> notes;
  int bass;
};

// Collects one loop: Play mixes notes into the looping buffer, drums write to out() directly using
// At() for their times, and Finish applies the effects and gives the buffer away. Nothing may be
// played after Finish.
class Song {
 public:
  // Four beats to a bar: 16 bars at 120 bpm are 64 beats of 0.5 s, so 32 s.
  Song(double bpm, int bars) : beat_(60.0 / bpm), bars_(bars), out_(bars * 4 * 60.0 / bpm, 2, true) {}

  double At(double beat) const { return beat * beat_; }
  int bars() const { return bars_; }
  ClipBuffer& out() { return out_; }

  // A note in beats. Loops repeat their chords and riffs, so each distinct note is rendered once and reused.
  void Play(const Instrument& instrument, double beat, double beats, int midi, float velocity, float pan = 0) {
    // The instrument is identified by address, not content, so it must stay alive and unchanged
    // while the song plays it. Pan is left out because the cached note is mono and is panned when
    // mixed in.
    const Key key{&instrument, midi, static_cast<float>(beats), velocity};
    auto it = rendered_.find(key);
    if (it == rendered_.end()) {
      // The release is allowed 7 time constants, the same tail PlayNote renders, plus 10 ms to
      // cover rounding. This buffer does not loop, so a longer tail would be cut off.
      ClipBuffer note(At(beats) + instrument.envelope.release * 7 + 0.01, 1);
      PlayMidi(note, instrument, 0, At(beats), midi, velocity);
      std::vector<float>& samples = note.Channel(0);
      while (!samples.empty() && samples.back() == 0) samples.pop_back();  // the note ended early
      it = rendered_.emplace(key, std::move(samples)).first;
    }
    const int first = ClipBuffer::FrameOf(At(beat));
    const std::vector<float>& samples = it->second;
    // Add wraps frames past the end, which carries a note's ring from the last bar into the first.
    for (std::size_t i = 0; i < samples.size(); ++i) out_.Add(first + static_cast<int>(i), samples[i], pan);
  }

  void Melody(const Instrument& instrument, const std::vector<Note>& notes, double fromBeat, float velocity, float pan,
              int transpose = 0) {
    for (const Note& n : notes) {
      // Notes are held for 92% of their written length, so repeated ones stay distinct: one beat
      // at 120 bpm is held 0.46 s of 0.5 s, and then the release rings on.
      Play(instrument, fromBeat + n.beat, n.beats * 0.92, n.midi + transpose, velocity, pan);
    }
  }

  void ChordHit(const Instrument& instrument, const Chord& chord, double beat, double beats, float velocity) {
    float pan = -0.25f;
    for (int m : chord.notes) {
      Play(instrument, beat, beats, m, velocity, pan);
      // The step depends on the chord's size: four notes sit at -0.25, -0.125, 0 and 0.125.
      pan += 0.5f / static_cast<float>(chord.notes.size());
    }
  }

  // Normalize comes last because the filters and the room change the peak. A lowPassHz of 0 skips
  // the low-pass. The explicit move is needed since out_ is a member and would otherwise be
  // copied.
  ClipBuffer Finish(float wet, float lowPassHz, float peak) {
    if (lowPassHz > 0) ApplyLowPass(out_, lowPassHz);
    ApplyHighPass(out_);
    ApplyReverb(out_, {.roomSize = 0.72f, .damping = 0.5f, .wet = wet});
    out_.Normalize(peak);
    return std::move(out_);
  }

 private:
  using Key = std::tuple<const Instrument*, int, float, float>;

  double beat_;
  int bars_;
  ClipBuffer out_;
  // Mono samples of each distinct note, with trailing zeros removed so that mixing does not spend
  // time on silence.
  std::map<Key, std::vector<float>> rendered_;
};

Instrument MusicPad() {
  Instrument pad = Instrument::Pad();
  // Drops the faint partial at four times the pitch. This relies on Pad() listing it last.
  pad.partials.pop_back();
  // Down from 0.9, which shortens the rendered tail from 6.3 s to 2.8 s, so chords blur less into
  // the next bar.
  pad.envelope.release = 0.4f;
  return pad;
}

// Menu: bright and bouncy, C major, I - vi - IV - V at 120 bpm.
ClipBuffer MenuTheme() {
  Song song(120, 16);
  const Chord chords[] = {{{60, 64, 67}, 36}, {{57, 60, 64}, 33}, {{57, 60, 65}, 41}, {{55, 59, 62}, 43}};
  const Instrument piano = Instrument::ElectricPiano();
  const Instrument bass = Instrument::Bass();
  const Instrument pad = MusicPad();
  for (int bar = 0; bar < song.bars(); ++bar) {
    const Chord& c = chords[bar % 4];
    const double b = bar * 4.0;
    song.ChordHit(piano, c, b, 1.4, 0.3f);
    song.ChordHit(piano, c, b + 2.5, 1.0, 0.26f);
    song.ChordHit(pad, c, b, 4, 0.16f);
    // The note on 3.5 jumps up an octave to lead into the next bar. The comparison below is exact
    // because these steps are all representable in binary.
    for (double step : {0.0, 1.5, 2.0, 3.0, 3.5}) {
      song.Play(bass, b + step, 0.45, c.bass + (step == 3.5 ? 12 : 0), 0.7f);
    }
    Kick(song.out(), song.At(b), 0.8f);
    Kick(song.out(), song.At(b + 2), 0.7f);
    if (bar % 4 == 3) Kick(song.out(), song.At(b + 3.5), 0.5f);
    Clap(song.out(), song.At(b + 1), 0.45f);
    Clap(song.out(), song.At(b + 3), 0.45f);
    for (int e = 0; e < 8; ++e) HiHat(song.out(), song.At(b + e * 0.5), e % 2 ? 0.7f : 0.42f, false, 200u + e);
  }
  const std::vector<Note> phrase = {
      {0, 1, 76},    {1, 0.5, 79},    {1.5, 1.5, 84}, {3, 1, 79},    {4, 1, 76},    {5, 0.5, 72},   {5.5, 1.5, 76},
      {7, 1, 69},    {8, 1, 72},      {9, 0.5, 74},   {9.5, 1, 77},  {10.5, 0.5, 76}, {11, 1, 74},  {12, 1.5, 74},
      {13.5, 0.5, 71}, {14, 2, 67},   {16, 0.5, 72},  {16.5, 0.5, 74}, {17, 1, 76},  {18, 1, 79},   {19, 1, 81},
      {20, 1.5, 84}, {21.5, 0.5, 81}, {22, 2, 76},    {24, 1, 77},   {25, 1, 76},   {26, 1, 74},    {27, 1, 72}};
  // The phrase fills beats 0 to 28 and either ending fills the last four. The first settles on G;
  // the second stops on B, which leads back to the C chord at the loop point.
  const std::vector<Note> endingA = {{28, 1, 74}, {29, 1, 71}, {30, 2, 67}};
  const std::vector<Note> endingB = {{28, 0.5, 74}, {28.5, 0.5, 76}, {29, 1, 77}, {30, 1, 74}, {31, 1, 71}};
  const Instrument pluck = Instrument::Pluck();
  const Instrument bell = Instrument::Bell();
  song.Melody(pluck, phrase, 0, 0.55f, 0.1f);
  song.Melody(pluck, endingA, 0, 0.55f, 0.1f);
  song.Melody(pluck, phrase, 32, 0.5f, 0.1f);
  // The repeat is doubled by quiet bells an octave up, on the other side of the stereo field.
  song.Melody(bell, phrase, 32, 0.22f, -0.2f, 12);
  song.Melody(pluck, endingB, 32, 0.5f, 0.1f);
  return song.Finish(0.2f, 0, 0.7f);
}

// Driving: energetic A minor, i - VI - III - VII at 128 bpm, the lead joining in the second half.
ClipBuffer DrivingTheme() {
  Song song(128, 16);
  const Chord chords[] = {{{57, 60, 64}, 33}, {{53, 57, 60}, 29}, {{55, 60, 64}, 36}, {{55, 59, 62}, 31}};
  const Instrument bass = Instrument::Bass();
  const Instrument pluck = Instrument::Pluck();
  const Instrument pad = MusicPad();
  for (int bar = 0; bar < song.bars(); ++bar) {
    const Chord& c = chords[bar % 4];
    const double b = bar * 4.0;
    song.ChordHit(pad, c, b, 4, 0.2f);
    for (int e = 0; e < 8; ++e) {
      song.Play(bass, b + e * 0.5, 0.4, c.bass + (e % 2 ? 12 : 0), 0.6f);
    }
    for (int s = 0; s < 16; ++s) {
      // Each group of four sixteenths plays chord notes 0, 1, 2, 1 an octave up: 69, 72, 76, 72
      // for the first chord. The remainder by size keeps the index valid for a chord of fewer than
      // three notes.
      const int tone = c.notes[(s % 4 == 3 ? 1 : s % 4) % c.notes.size()] + 12;
      song.Play(pluck, b + s * 0.25, 0.2, tone, s % 4 == 0 ? 0.3f : 0.2f,
               s % 2 ? 0.45f : -0.45f);
    }
    for (int q = 0; q < 4; ++q) Kick(song.out(), song.At(b + q), 0.85f);
    Clap(song.out(), song.At(b + 1), 0.5f);
    Clap(song.out(), song.At(b + 3), 0.5f);
    // Shifted by half a beat, so even e falls on the off-beats and gets the open hat. The last hit
    // lands on the next bar's first beat, and in the final bar it wraps to the loop's start.
    for (int e = 0; e < 8; ++e) HiHat(song.out(), song.At(b + e * 0.5 + 0.5), 0.35f, e % 2 == 0, 300u + e);
    for (int s = 0; s < 16; s += 2) HiHat(song.out(), song.At(b + s * 0.25 + 0.25), 0.15f, false, 320u + s, -0.3f);
    // A snare fill over the last two beats, rising from 0.2 to 0.48, pushes into the restart.
    if (bar == song.bars() - 1) {
      for (int s = 8; s < 16; ++s) Snare(song.out(), song.At(b + s * 0.25), 0.2f + 0.04f * (s - 8), 340u + s);
    }
  }
  const std::vector<Note> lead = {
      {0, 1.5, 76},  {1.5, 0.5, 77}, {2, 1, 76},     {3, 1, 72},   {4, 1.5, 72},   {5.5, 0.5, 74}, {6, 2, 77},
      {8, 1.5, 76},  {9.5, 0.5, 74}, {10, 1, 72},    {11, 1, 67},  {12, 1, 71},    {13, 1, 74},    {14, 2, 79},
      {16, 1.5, 81}, {17.5, 0.5, 79}, {18, 1, 76},   {19, 1, 72},  {20, 1.5, 77},  {21.5, 0.5, 76}, {22, 2, 72},
      {24, 1, 76},   {25, 1, 79},    {26, 1, 84},    {27, 1, 79},  {28, 2, 83},    {30, 1, 79},    {31, 1, 74}};
  // The temporary instrument lives only for this call, but its address stays in the note cache.
  // Keep this the last thing played, or a later instrument at the same address could pick up its
  // notes.
  song.Melody(Instrument::Lead(), lead, 32, 0.4f, 0);
  return song.Finish(0.16f, 0, 0.7f);
}

// Relaxed: warm seventh chords at 80 bpm with a soft swing, electric piano and a sparse bell melody.
ClipBuffer RelaxedTheme() {
  Song song(80, 8);
  const Chord chords[] = {{{53, 57, 60, 64}, 41}, {{52, 55, 59, 62}, 40}, {{50, 53, 57, 60}, 38}, {{48, 52, 55, 59}, 36}};
  const Instrument piano = Instrument::ElectricPiano();
  const Instrument bass = Instrument::Bass();
  const Instrument pad = MusicPad();
  // At 80 bpm a beat is 0.75 s, so this delays those notes by 60 ms. Parts that share an off-beat
  // must all add it to stay together.
  constexpr double kSwing = 0.08;  // of a beat, on the off-beat eighths
  for (int bar = 0; bar < song.bars(); ++bar) {
    const Chord& c = chords[bar % 4];
    const double b = bar * 4.0;
    song.ChordHit(piano, c, b, 2.4, 0.32f);
    song.ChordHit(piano, c, b + 2.5 + kSwing, 1.4, 0.22f);
    song.ChordHit(pad, c, b, 4, 0.12f);
    song.Play(bass, b, 1.4, c.bass, 0.75f);
    song.Play(bass, b + 2.5 + kSwing, 1.2, c.bass + 7, 0.6f);
    Kick(song.out(), song.At(b), 0.55f);
    Kick(song.out(), song.At(b + 2.5 + kSwing), 0.4f);
    // Seeding by bar gives each snare different noise, so the sparse backbeat does not sound
    // copied.
    Snare(song.out(), song.At(b + 1), 0.22f, 400u + bar);
    Snare(song.out(), song.At(b + 3), 0.25f, 420u + bar);
    for (int e = 0; e < 8; ++e) {
      Shaker(song.out(), song.At(b + e * 0.5 + (e % 2 ? kSwing : 0)), e % 2 ? 0.5f : 0.35f, 440u + e);
    }
  }
  const std::vector<Note> melody = {
      {0.5, 1, 72},  {1.5, 1, 76},  {3, 1, 79},       {4.5, 1.5, 74}, {6, 2, 71},     {8.5, 1, 69},
      {9.5, 1, 72},  {11, 1, 77},   {12.5, 3, 76},    {16.5, 1, 81},  {17.5, 1, 79},  {18.5, 1.5, 76},
      {20.5, 1, 74}, {21.5, 1, 76}, {22.5, 1.5, 79},  {24.5, 1, 77},  {25.5, 1, 76},  {26.5, 1.5, 74},
      {28.5, 3, 72}};
  song.Melody(Instrument::Bell(), melody, 0, 0.4f, 0.15f);
  return song.Finish(0.3f, 7000, 0.7f);
}

}  // namespace

// Any value other than 1 or 2 gets the relaxed loop. Each call renders the whole loop anew.
ClipBuffer Music(int variant) {
  switch (variant) {
    case 1:
      return MenuTheme();
    case 2:
      return DrivingTheme();
    default:
      return RelaxedTheme();
  }
}

}  // namespace engine::synth

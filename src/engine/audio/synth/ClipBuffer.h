// The canvas a clip is synthesized on: one or two channels of float samples at 48 kHz. A looping buffer wraps
// writes past its end around to the start, so notes that ring over the loop point carry on seamlessly.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

class ClipBuffer {
 public:
  static constexpr int kRate = AudioClip::kSampleRate;

  ClipBuffer(double seconds, int channels, bool looping = false);

  int channels() const { return channels_; }
  int frames() const { return frames_; }
  bool looping() const { return looping_; }
  double seconds() const { return static_cast<double>(frames_) / kRate; }
  static int FrameOf(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

  // Adds a mono sample at a frame, placed by pan (-1..1) on a stereo buffer. Out of range: wrapped when
  // looping, dropped otherwise.
  void Add(int frame, float value, float pan = 0) {
    const int f = Wrap(frame);
    if (f < 0) return;
    if (channels_ == 1) {
      data_[0][f] += value;
    } else {
      data_[0][f] += value * (pan > 0 ? 1 - pan : 1);
      data_[1][f] += value * (pan < 0 ? 1 + pan : 1);
    }
  }
  float& At(int channel, int frame) { return data_[channel][frame]; }
  std::vector<float>& Channel(int channel) { return data_[channel]; }

  float Peak() const;
  // Scales the whole buffer so its peak becomes `peak`.
  void Normalize(float peak);
  // Short fades at both ends, so a one-shot starts and stops without a click (not for loops).
  void FadeEdges(double inSeconds, double outSeconds);
  // Cuts trailing near-silence (below `floor`) and leaves `tailSeconds` of fade.
  void TrimTail(float floor, double tailSeconds);

  // The finished clip's samples: interleaved, to the nearest 16-bit step.
  std::vector<AudioClip::Sample> ToPcm16() const;

 private:
  int Wrap(int frame) const {
    if (frame >= 0 && frame < frames_) return frame;
    if (!looping_) return -1;
    frame %= frames_;
    return frame < 0 ? frame + frames_ : frame;
  }

  int channels_;
  int frames_;
  bool looping_;
  std::vector<float> data_[2];
};

}  // namespace engine::synth

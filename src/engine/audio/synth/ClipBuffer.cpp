// ClipBuffer: sample placement, levels and the hand-over to a clip's 16-bit samples.
#include "engine/audio/synth/ClipBuffer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine::synth {

// A length that rounds to zero still gets one frame, because Wrap takes a remainder by frames_ on
// a looping buffer.
ClipBuffer::ClipBuffer(double seconds, int channels, bool looping)
    : channels_(channels), frames_(std::max(1, FrameOf(seconds))), looping_(looping) {
  assert(channels == 1 || channels == 2);
  for (int c = 0; c < channels_; ++c) data_[c].assign(static_cast<std::size_t>(frames_), 0.0f);
}

float ClipBuffer::Peak() const {
  float peak = 0;
  for (int c = 0; c < channels_; ++c) {
    for (float s : data_[c]) peak = std::max(peak, std::abs(s));
  }
  return peak;
}

void ClipBuffer::Normalize(float peak) {
  // One gain, taken from the louder channel, keeps the stereo balance: a peak of 0.5 brought to
  // 0.8 scales both channels by 1.6. A silent buffer is left alone, as it would divide by zero.
  const float current = Peak();
  if (current <= 0) return;
  const float gain = peak / current;
  for (int c = 0; c < channels_; ++c) {
    for (float& s : data_[c]) s *= gain;
  }
}

void ClipBuffer::FadeEdges(double inSeconds, double outSeconds) {
  const int in = std::min(frames_, FrameOf(inSeconds));
  const int out = std::min(frames_, FrameOf(outSeconds));
  for (int c = 0; c < channels_; ++c) {
    for (int i = 0; i < in; ++i) data_[c][i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) data_[c][frames_ - 1 - i] *= static_cast<float>(i) / out;
  }
}

void ClipBuffer::TrimTail(float floor, double tailSeconds) {
  // Shared by the channels, so the second scan can only move it later and neither channel loses
  // sound above the floor.
  int last = 0;
  for (int c = 0; c < channels_; ++c) {
    for (int i = frames_ - 1; i > last; --i) {
      if (std::abs(data_[c][i]) > floor) {
        last = i;
        break;
      }
    }
  }
  const int keep = std::min(frames_, last + 1 + FrameOf(tailSeconds));
  for (int c = 0; c < channels_; ++c) data_[c].resize(static_cast<std::size_t>(keep));
  frames_ = keep;
  // FadeEdges reads frames_, so the new length must be stored first. Unless keep was capped at the
  // old length, the fade touches only frames after last.
  FadeEdges(0, tailSeconds);
}

std::vector<AudioClip::Sample> ClipBuffer::ToPcm16() const {
  std::vector<AudioClip::Sample> samples(static_cast<std::size_t>(frames_) * channels_);
  for (int i = 0; i < frames_; ++i) {
    for (int c = 0; c < channels_; ++c) samples[static_cast<std::size_t>(i) * channels_ + c] = AudioClip::ToSample(data_[c][i]);
  }
  return samples;
}

}  // namespace engine::synth

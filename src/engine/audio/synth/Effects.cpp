// The room follows the freely published Schroeder/Moorer design: eight damped combs in parallel, four
// all-passes in series, the right channel's delays slightly longer for width.
#include "engine/audio/synth/Effects.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/audio/synth/Biquad.h"

namespace engine::synth {

namespace {

constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};  // at 44.1 kHz
constexpr std::array<int, 4> kAllPasses = {556, 441, 341, 225};
constexpr int kSpread = 23;
constexpr float kInputGain = 0.015f;
// Longer than the longest tail the room makes (at the largest room size it falls 60 dB in about 4 s).
constexpr int kLoopWarmUpSeconds = 5;

class Comb {
 public:
  explicit Comb(int length) : line_(static_cast<std::size_t>(length), 0.0f) {}
  float Process(float x, float feedback, float damp) {
    const float y = line_[index_];
    store_ = y * (1 - damp) + store_ * damp;
    line_[index_] = x + store_ * feedback;
    if (++index_ == line_.size()) index_ = 0;
    return y;
  }

 private:
  std::vector<float> line_;
  std::size_t index_ = 0;
  float store_ = 0;
};

class AllPass {
 public:
  explicit AllPass(int length) : line_(static_cast<std::size_t>(length), 0.0f) {}
  float Process(float x) {
    const float delayed = line_[index_];
    line_[index_] = x + delayed * 0.5f;
    if (++index_ == line_.size()) index_ = 0;
    return delayed - x;
  }

 private:
  std::vector<float> line_;
  std::size_t index_ = 0;
};

int Scaled(int samplesAt44k) { return samplesAt44k * ClipBuffer::kRate / 44100; }

class Room {
 public:
  explicit Room(int spread) {
    for (int c : kCombs) combs_.emplace_back(Scaled(c + spread));
    for (int a : kAllPasses) allPasses_.emplace_back(Scaled(a + spread));
  }
  float Process(float x, float feedback, float damp) {
    float sum = 0;
    for (Comb& c : combs_) sum += c.Process(x, feedback, damp);
    for (AllPass& a : allPasses_) sum = a.Process(sum);
    return sum;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
};

}  // namespace

void ApplyReverb(ClipBuffer& buffer, const ReverbSettings& s) {
  const float feedback = 0.7f + 0.28f * s.roomSize;
  const float damp = 0.4f * s.damping;
  Room left(0), right(kSpread);
  const int frames = buffer.frames();
  const bool stereo = buffer.channels() == 2;
  // A loop first runs its last seconds through the room, so the tail is ringing when the loop starts again.
  const int warmUp = buffer.looping() ? std::min(frames, kLoopWarmUpSeconds * ClipBuffer::kRate) : 0;
  std::vector<float> outL(static_cast<std::size_t>(frames)), outR(static_cast<std::size_t>(frames));
  for (int pass = warmUp > 0 ? 0 : 1; pass < 2; ++pass) {
    for (int i = pass == 0 ? frames - warmUp : 0; i < frames; ++i) {
      const float l = buffer.At(0, i);
      const float r = stereo ? buffer.At(1, i) : l;
      const float in = (l + r) * kInputGain;
      const float wl = left.Process(in, feedback, damp);
      const float wr = stereo ? right.Process(in, feedback, damp) : wl;  // a mono clip needs one room
      outL[i] = l * s.dry + wl * s.wet * 3;
      outR[i] = r * s.dry + wr * s.wet * 3;
    }
  }
  for (int i = 0; i < frames; ++i) {
    if (stereo) {
      buffer.At(0, i) = outL[i];
      buffer.At(1, i) = outR[i];
    } else {
      buffer.At(0, i) = outL[i];
    }
  }
}

namespace {

void ApplyFilter(ClipBuffer& buffer, Biquad::Shape shape, float hz, float q) {
  const int passes = buffer.looping() ? 2 : 1;
  for (int c = 0; c < buffer.channels(); ++c) {
    Biquad filter(shape, hz, q, ClipBuffer::kRate);
    std::vector<float>& data = buffer.Channel(c);
    std::vector<float> out(data.size());
    for (int pass = 0; pass < passes; ++pass) {
      for (std::size_t i = 0; i < data.size(); ++i) out[i] = filter.Process(data[i]);
    }
    data = std::move(out);
  }
}

}  // namespace

void ApplyLowPass(ClipBuffer& buffer, float hz, float q) { ApplyFilter(buffer, Biquad::Shape::kLowPass, hz, q); }

void ApplyHighPass(ClipBuffer& buffer, float hz, float q) { ApplyFilter(buffer, Biquad::Shape::kHighPass, hz, q); }

}  // namespace engine::synth

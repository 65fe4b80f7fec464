// A curve of up to four channels over time: the keys of one animated value (a position, a colour, a flag).
// Tangents are worked out once when the keys are set, so evaluating is a search and a cubic.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TangentMode { Linear, Smooth };

struct Keyframe {
  float time = 0;
  Vec4 value{0};
  TangentMode tangent = TangentMode::Smooth;
  Vec4 inSlope{0};   // filled by AnimationCurve::SetKeys
  Vec4 outSlope{0};
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys must be in ascending time (the loader checks this). `stepped` holds each key's value until the next
  // one, as flags need.
  AnimationCurve(std::vector<Keyframe> keys, bool stepped = false);

  Vec4 Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

 private:
  void ComputeSlopes();
  std::vector<Keyframe> keys_;
  bool stepped_ = false;
};

}  // namespace engine

// Curve tangents and evaluation (cubic Hermite between keys, clamped before the first and after the last key).
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool stepped) : keys_(std::move(keys)), stepped_(stepped) {
  ComputeSlopes();
}

void AnimationCurve::ComputeSlopes() {
  const std::size_t n = keys_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Keyframe& k = keys_[i];
    const Keyframe* prev = i > 0 ? &keys_[i - 1] : nullptr;
    const Keyframe* next = i + 1 < n ? &keys_[i + 1] : nullptr;
    auto slope = [](const Keyframe& a, const Keyframe& b) {
      const float dt = b.time - a.time;
      return dt > 0 ? (b.value - a.value) / dt : Vec4(0);
    };
    if (k.tangent == TangentMode::Linear) {
      k.inSlope = prev ? slope(*prev, k) : Vec4(0);
      k.outSlope = next ? slope(k, *next) : Vec4(0);
    } else {
      // Smooth keys pass through with the slope of their neighbours; the ends of a curve come in flat, so a
      // motion eases into and out of its first and last pose.
      const Vec4 s = prev && next ? slope(*prev, *next) : Vec4(0);
      k.inSlope = s;
      k.outSlope = s;
    }
  }
}

Vec4 AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return Vec4(0);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  if (stepped_) return a.value;
  const float h = b.time - a.time;
  if (h <= 0) return b.value;
  const float s = (time - a.time) / h;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * h * a.outSlope + h01 * b.value + h11 * h * b.inSlope;
}

}  // namespace engine

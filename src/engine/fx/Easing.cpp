// The easing formulas.
#include "engine/fx/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;           // the classic overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;
// Used as radians per unit of t * 10, so one full wave takes 3 such units, or 0.3 of the progress.
constexpr float kElasticPeriod = 2 * std::numbers::pi_v<float> / 3;

float InElastic(float t) {
  // The ends are returned as they are because the formula misses zero slightly: at t = 0 it would
  // give about -0.0005.
  if (t <= 0 || t >= 1) return t;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
}
float OutElastic(float t) {
  // Here the far end is the inexact one: at t = 1 the formula would give about 1.0005.
  if (t <= 0 || t >= 1) return t;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
}
}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    // The subtracted square wins early on, which pulls the value below the start: t = 0.5 gives
    // about -0.088.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic:
      if (t <= 0 || t >= 1) return t;
      // Each half plays a whole curve at double speed and half height, meeting at 0.5. For t =
      // 0.75, OutElastic(0.5) is about 1.016, so the result is about 1.008.
      return t < 0.5f ? InElastic(2 * t) / 2 : 0.5f + OutElastic(2 * t - 1) / 2;
  }
  return t;
}

}  // namespace engine

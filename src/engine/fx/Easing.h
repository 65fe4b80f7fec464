// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0 and exactly 1 at 1; back and elastic
// overshoot on the way).
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine

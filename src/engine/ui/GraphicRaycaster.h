// The canvas's touch blocker: while it is enabled, the canvas's graphics catch pointers (and hide what lies
// behind them); a canvas without an enabled raycaster is seen but never touched.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GraphicRaycaster final : public Behaviour {
 public:
  // A mirrored graphic (an odd number of negative scales above it) is not hit while this is set.
  bool ignoreReversedGraphics = true;
};

}  // namespace engine

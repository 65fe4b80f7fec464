// Private to the UI system: one graphic of this frame with everything the canvas tree above it says about it.
#pragma once

#include "engine/ui/UiSystem.h"

namespace engine {

struct UiSystem::Element {
  Graphic* graphic = nullptr;
  Affine2 toScreen{1.0f};
  UiRect rect;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool reversed = false;        // mirrored by an odd number of negative scales
  bool hittable = false;        // its canvas has an enabled raycaster
  bool ignoreReversed = true;
  bool clipped = false;
  UiRect clip;                  // window pixels
};

}  // namespace engine

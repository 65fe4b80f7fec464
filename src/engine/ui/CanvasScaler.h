// How a canvas scales with the window: a constant pixel size, or a reference resolution that the window's width
// and height are matched against (0 = width only, 1 = height only, 0.5 = both equally, in log space), so a layout
// made for 1280x720 holds at 2560x1440 and in portrait.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // for ConstantPixelSize

  float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine

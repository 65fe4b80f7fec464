// Draws the world at a lower resolution: once, when created, the window's size is divided by a scale factor (or a
// fixed size is set, at most the window's) for the picture the cameras draw, and the main camera's viewport is
// fitted to keep the picture's aspect ratio.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"

namespace parkwell {

class ChangeResolutionRunTime : public engine::Behaviour {
 public:
  float scaleDownFactor = 1.5f;  // 0 or less: use width and height as set
  int width = 828;
  int height = 1792;

  void Awake() override;

  // The aspect ratio cut to two decimals, towards zero; two sizes whose cut aspects match need no letterbox.
  static float CutAspect(float aspect);
  // The viewport that shows a picture of aspect `before` on a screen of aspect `after` without stretching it:
  // bars left and right when the screen got narrower, top and bottom when it got wider.
  static engine::ViewRect FittedViewport(float before, float after);

 private:
  engine::Sequence SetCamera();
};

}  // namespace parkwell

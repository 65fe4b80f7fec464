// ChangeResolutionRunTime: the one change of the world's drawing resolution at start-up and the viewport that fits
// it. The resolution it sets is the render scale's picture, not the window: the window keeps its size and mode
// (on the desktop a request would make the player's window full screen, in the browser it would shrink the
// page's canvas) and the UI stays sharp at the window's size.
#include "game/settings/ChangeResolutionRunTime.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace parkwell {

namespace {

float WindowAspect(const engine::Screen& screen) {
  return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

float PictureAspect(const engine::Screen& screen) {
  return static_cast<float>(screen.RenderWidth()) / static_cast<float>(screen.RenderHeight());
}

}  // namespace

void ChangeResolutionRunTime::Awake() { StartSequence(SetCamera()); }

// For example, 1.778 becomes 177.8, then 177, then 1.77, so it matches 1.773 but not 1.785.
float ChangeResolutionRunTime::CutAspect(float aspect) { return std::trunc(aspect * 100.0f) / 100.0f; }

engine::ViewRect ChangeResolutionRunTime::FittedViewport(float before, float after) {
  engine::ViewRect r;
  if (before > after) {
    r.width = after / before;
    r.x = (1 - r.width) / 2;
  } else {
    r.height = before / after;
    r.y = (1 - r.height) / 2;
  }
  return r;
}

engine::Sequence ChangeResolutionRunTime::SetCamera() {
  auto* render = world().GetSystem<engine::RenderSystem>();
  if (!render) co_return;
  const float before = WindowAspect(render->screen());
  co_await engine::NextFrame();
  // From the window's own size: a render scale in force already is replaced, not divided again.
  if (scaleDownFactor > 0) {
    width = static_cast<int>(std::ceil(static_cast<float>(render->screen().width) / scaleDownFactor));
    height = static_cast<int>(std::ceil(static_cast<float>(render->screen().height) / scaleDownFactor));
  }
  render->screen().SetRenderResolution(width, height);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  const engine::Screen& screen = render->screen();
  const float after = PictureAspect(screen);
  engine::Camera* camera = render->mainCamera();
  if (CutAspect(before) == CutAspect(after)) {
    if (camera) camera->rect = engine::ViewRect{};
    engine::log::Info("SetCamera - Skip Other aspect ratio");
  } else if (camera) {
    camera->rect = FittedViewport(before, after);
  }
  engine::log::Info("New Resolutio: W: {} H: {}", screen.RenderWidth(), screen.RenderHeight());
}

ENGINE_REGISTER_TYPE(ChangeResolutionRunTime) {
  using C = ChangeResolutionRunTime;
  type.Field("scaleDownFactor", &C::scaleDownFactor);
  type.Field("width", &C::width);
  type.Field("height", &C::height);
}

}  // namespace parkwell

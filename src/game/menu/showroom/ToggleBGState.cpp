// Background fade: the alpha follows a ten-second ping-pong of the scaled game time, sampled every step.
#include "game/menu/showroom/ToggleBGState.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace parkwell {

namespace {
constexpr float kFadeSeconds = 10;
}  // namespace

void ToggleBGState::Start() {
  image = GetComponent<engine::Image>();
  if (!image) return;
  imageColor = image->color;
  StartSequence(Fade());
}

engine::Sequence ToggleBGState::Fade() {
  for (;;) {
    co_await engine::Wait(intervalSpeed);
    imageColor.a = engine::Clamp01(engine::PingPong(static_cast<float>(time().time), kFadeSeconds) / kFadeSeconds);
    if (image) image->color = imageColor;
  }
}

ENGINE_REGISTER_TYPE(ToggleBGState) { type.Field("intervalSpeed", &ToggleBGState::intervalSpeed); }

}  // namespace parkwell

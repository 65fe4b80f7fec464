// Highlight slide: an exponential approach on the real frame time.
#include "game/menu/UIMover.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

#include <algorithm>

namespace parkwell {

engine::Sequence UIMover::MoveUI(engine::Ref<engine::RectTransform> _uiRectTransform,
                                 engine::Ref<engine::RectTransform> _rectTransform) {
  // The clock is the moved frame's world: the sequence runs on the caller and must not lean on this mover.
  double countdown = kSlideSeconds;
  while (countdown > 0) {
    if (!_uiRectTransform || !_rectTransform) co_return;
    const float dt = _uiRectTransform->world().time().unscaledDeltaTime;
    countdown -= dt;
    const float f = std::clamp(dt * 20.0f, 0.0f, 1.0f);
    const engine::Vec2 p = _uiRectTransform->anchoredPosition;
    _uiRectTransform->anchoredPosition = p + f * (_rectTransform->anchoredPosition - p);
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_TYPE(UIMover) {}

}  // namespace parkwell

// Button attention effect: slide-in on the value tweens, blink on two sequences that start each other.
#include "game/menu/UIButtonAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/fx/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace parkwell {

void UIButtonAnimation::OnEnable() {
  if (!outline) return;
  outline->SetEnabled(true);
  StartSequence(Disable());
  SlideOutlineX(0, 1);
}

void UIButtonAnimation::OnDisable() {
  // Parked out of sight at once, ready to slide in again when the button is next shown.
  SlideOutlineX(kHiddenX, 0);
}

void UIButtonAnimation::SlideOutlineX(float x, float duration) {
  if (!outline) return;
  auto* rect = outline->GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::SlideAnchoredPosition(world(), *rect, engine::Vec2(x, rect->anchoredPosition.y), duration);
}

engine::Sequence UIButtonAnimation::Disable() {
  if (!sceneObject().activeInHierarchy()) co_return;
  co_await engine::Wait(0.5);
  if (outline) outline->SetEnabled(false);
  StartSequence(Enable());
}

engine::Sequence UIButtonAnimation::Enable() {
  if (!sceneObject().activeInHierarchy()) co_return;
  co_await engine::Wait(0.5);
  if (outline) outline->SetEnabled(true);
  StartSequence(Disable());
}

ENGINE_REGISTER_TYPE(UIButtonAnimation) { type.Field("outline", &UIButtonAnimation::outline); }

}  // namespace parkwell

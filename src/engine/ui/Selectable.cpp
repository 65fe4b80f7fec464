// Control states and their colour tints.
#include "engine/ui/Selectable.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(Selectable) {
  type.Field("interactable", &Selectable::interactable);
  type.Field("targetGraphic", &Selectable::targetGraphic);
  type.Field("normalColor", &Selectable::normalColor);
  type.Field("highlightedColor", &Selectable::highlightedColor);
  type.Field("pressedColor", &Selectable::pressedColor);
  type.Field("disabledColor", &Selectable::disabledColor);
  type.Field("colorMultiplier", &Selectable::colorMultiplier);
  type.Field("fadeDuration", &Selectable::fadeDuration);
  type.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(sceneObject()).interactable; }

bool Selectable::isHighlighted() const {
  return hovered_ || UiSystem::Of(world()).navigationSelected() == &sceneObject();
}

Graphic* Selectable::Target() const {
  if (targetGraphic) return targetGraphic.get();
  return GetComponent<Graphic>();
}

Color Selectable::StateColor() const {
  // The order is the priority: disabled hides pressed, and pressed hides highlighted.
  Color c = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : isHighlighted() ? highlightedColor : normalColor;
  c.r *= colorMultiplier, c.g *= colorMultiplier, c.b *= colorMultiplier, c.a *= colorMultiplier;
  return c;
}

void Selectable::SnapTint() {
  goal_ = current_ = from_ = StateColor();
  // Marks the fade as finished, so the next Update does not blend from an old colour.
  fade_ = 1;
  if (Graphic* g = Target()) g->tint = current_;
}

void Selectable::Awake() { SnapTint(); }

void Selectable::OnDisable() {
  // A disabled control may miss the matching up or exit event, so the flags are cleared here.
  pressed_ = hovered_ = false;
  SnapTint();
}

void Selectable::Update() {
  const Color goal = StateColor();
  if (!(goal == goal_)) {
    // Starts from the colour now shown, so a state change in the middle of a fade causes no jump.
    from_ = current_;
    goal_ = goal;
    fade_ = 0;
  }
  if (fade_ < 1) {
    // A fadeDuration of 0.1 and a frame of 0.025 s advance the fade by a quarter; a duration of 0
    // finishes it at once.
    fade_ = fadeDuration > 0 ? std::min(1.0f, fade_ + time().unscaledDeltaTime / fadeDuration) : 1;
    current_ = Lerp(from_, goal_, fade_);
  }
  if (Graphic* g = Target()) g->tint = current_;
}

// Recorded even when the control is not interactable; StateColor hides it behind the disabled
// colour.
void Selectable::OnPointerDown(PointerEvent&) { pressed_ = true; }
void Selectable::OnPointerUp(PointerEvent&) { pressed_ = false; }
void Selectable::OnPointerEnter(PointerEvent&) { hovered_ = true; }
void Selectable::OnPointerExit(PointerEvent&) { hovered_ = false; }

}  // namespace engine

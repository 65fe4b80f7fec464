// Buttons.
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/PressTap.h"

namespace engine {

// Sends clicks and scripted presses through Press, which runs onClick only while the button is
// active, enabled and interactable.
ENGINE_REGISTER_TYPE(Button) {
  type.Base<Selectable>();
  type.Field("onClick", &Button::onClick);
  type.Method("Press", &Button::Press);
}

void Button::OnPointerClick(PointerEvent&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  auto* tap = world().GetSystem<PressTap>();
  if (!tap) {
    onClick.Invoke();
    return;
  }
  if (tap->depth == 0 && tap->onPress) tap->onPress(*this);
  ++tap->depth;
  onClick.Invoke();
  --tap->depth;
}

}  // namespace engine

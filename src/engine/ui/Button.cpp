// Buttons.
#include "engine/ui/Button.h"

#include "engine/core/Reflection.h"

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
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine

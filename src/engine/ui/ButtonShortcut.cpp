// Button shortcuts: a key or pad button going down presses once, unless another control took that press.
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/InputNames.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ButtonShortcut::Update() {
  auto* button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return;
  // While the keyboard or pad highlights a control, return and A press that one (the navigation does it).
  const SceneObject* highlighted = UiSystem::Of(world()).navigationSelected();
  const bool navigationSubmits = highlighted && highlighted->activeInHierarchy();
  // A press counts once: taken by the first control that uses it, so the screen it opens does not see it too.
  bool pressed = false;
  for (Key k : keys) {
    if (k == Key::Return && navigationSubmits) continue;
    if (input().TakeKeyDown(k)) pressed = true;
  }
  for (GamepadButton b : buttons) {
    if (b == GamepadButton::A && navigationSubmits) continue;
    if (input().TakeGamepadButtonDown(b)) pressed = true;
  }
  if (pressed) button->Press();
}

ENGINE_REGISTER_TYPE(ButtonShortcut) {
  type.Field("keys", &ButtonShortcut::keys);
  type.Field("buttons", &ButtonShortcut::buttons);
}

}  // namespace engine

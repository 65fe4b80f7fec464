// Button shortcuts: a key going down presses once; a pad button presses on its edge.
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/InputNames.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ButtonShortcut::Update() {
  bool pressed = false;
  bool otherThanSubmit = false;  // pressed by a key or pad button that the navigation does not use to submit
  for (Key k : keys) {
    if (!input().GetKeyDown(k)) continue;
    pressed = true;
    otherThanSubmit = otherThanSubmit || k != Key::Return;
  }
  bool padNow = false;
  bool padOtherThanSubmit = false;
  for (GamepadButton b : buttons) {
    if (!input().GetGamepadButton(b)) continue;
    padNow = true;
    padOtherThanSubmit = padOtherThanSubmit || b != GamepadButton::A;
  }
  if (padNow && !padHeld_) {
    pressed = true;
    otherThanSubmit = otherThanSubmit || padOtherThanSubmit;
  }
  padHeld_ = padNow;
  if (!pressed) return;
  // While the keyboard or pad highlights a control, return and A press that one (the navigation does it): a
  // shortcut on the same key would press a second button, or this one twice, in the same frame.
  const SceneObject* highlighted = UiSystem::Of(world()).navigationSelected();
  if (!otherThanSubmit && highlighted && highlighted->activeInHierarchy()) return;
  if (auto* button = GetComponent<Button>()) button->Press();
}

ENGINE_REGISTER_TYPE(ButtonShortcut) {
  type.Field("keys", &ButtonShortcut::keys);
  type.Field("buttons", &ButtonShortcut::buttons);
}

}  // namespace engine

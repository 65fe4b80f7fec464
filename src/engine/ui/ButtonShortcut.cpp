// Button shortcuts: a key going down presses once; a pad button presses on its edge.
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/InputNames.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonShortcut::Update() {
  bool pressed = false;
  for (Key k : keys) pressed = pressed || input().GetKeyDown(k);
  bool padNow = false;
  for (GamepadButton b : buttons) padNow = padNow || input().GetGamepadButton(b);
  if (padNow && !padHeld_) pressed = true;
  padHeld_ = padNow;
  if (!pressed) return;
  if (auto* button = GetComponent<Button>()) button->Press();
}

ENGINE_REGISTER_TYPE(ButtonShortcut) {
  type.Field("keys", &ButtonShortcut::keys);
  type.Field("buttons", &ButtonShortcut::buttons);
}

}  // namespace engine

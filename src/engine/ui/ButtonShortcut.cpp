// Button shortcuts: a key or pad button going down presses once, unless another control took that press.
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/InputActions.h"
#include "engine/core/InputNames.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

void ButtonShortcut::Update() {
  auto* button = GetComponent<Button>();
  if (!button || !button->IsInteractable()) return;
  // While the keyboard or pad highlights a control, return and A press that one (the navigation does it).
  const SceneObject* highlighted = UiSystem::Of(world()).navigationSelected();
  const bool navigationSubmits = highlighted && highlighted->activeInHierarchy();
  const InputActions& actions = InputActions::Of(world());
  const ActionBinding& confirm = actions.Binding("MenuConfirm");
  const ActionBinding& bound = actions.Binding(action);
  // A press counts once: taken by the first control that uses it, so the screen it opens does not see it too.
  bool pressed = false;
  auto take = [&](const std::vector<Key>& list) {
    for (Key k : list) {
      if (navigationSubmits && std::find(confirm.keys.begin(), confirm.keys.end(), k) != confirm.keys.end()) continue;
      if (input().TakeKeyDown(k)) pressed = true;
    }
  };
  auto takeButtons = [&](const std::vector<GamepadButton>& list) {
    for (GamepadButton b : list) {
      if (navigationSubmits && std::find(confirm.buttons.begin(), confirm.buttons.end(), b) != confirm.buttons.end()) continue;
      if (input().TakeGamepadButtonDown(b)) pressed = true;
    }
  };
  take(bound.keys);
  take(keys);
  takeButtons(bound.buttons);
  takeButtons(buttons);
  if (pressed) button->Press();
}

ENGINE_REGISTER_TYPE(ButtonShortcut) {
  type.Field("action", &ButtonShortcut::action);
  type.Field("keys", &ButtonShortcut::keys);
  type.Field("buttons", &ButtonShortcut::buttons);
}

}  // namespace engine

// Toggles.
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"

namespace engine {

// Keeps isOn and the check graphic in step: a click calls SetIsOn, which ignores an unchanged
// value, updates both through SetIsOnWithoutNotify and only then runs the listeners.
ENGINE_REGISTER_TYPE(Toggle) {
  type.Base<Selectable>();
  type.Field("isOn", &Toggle::isOn);
  type.Field("graphic", &Toggle::graphic);
  type.Field("onValueChanged", &Toggle::onValueChanged);
  type.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  if (graphic) graphic->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(Value{on});
}

// Shows the initial state without running listeners.
void Toggle::Start() { SetIsOnWithoutNotify(isOn); }

void Toggle::OnPointerClick(PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine

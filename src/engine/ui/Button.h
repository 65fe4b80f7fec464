// A button: a click (a press and release on it while it is interactable) runs its call list.
#pragma once

#include "engine/core/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable {
 public:
  CallList onClick;

  void OnPointerClick(PointerEvent& event) override;
  // Runs onClick as a click would (keyboard confirm, scripted presses).
  void Press();
};

// An on/off switch: a click flips isOn, shows or hides its check graphic and runs onValueChanged with the state.
class Toggle final : public Selectable {
 public:
  bool isOn = true;
  Ref<Graphic> graphic;
  CallList onValueChanged;

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Start() override;
  void OnPointerClick(PointerEvent& event) override;
};

}  // namespace engine

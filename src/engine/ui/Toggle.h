// An on/off switch: a click flips isOn, shows or hides its check graphic and runs onValueChanged with the state.
#pragma once

#include "engine/core/CallList.h"
#include "engine/ui/Selectable.h"

namespace engine {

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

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

}  // namespace engine

// A button's attention effect: its outline slides in from the right each time the button is shown and then
// blinks half a second on, half a second off while it stays shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Outline.h"

namespace parkwell {

class UIButtonAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::Outline> outline;  // its object is the one that slides

  static constexpr float kHiddenX = 1000;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The blink pair: each waits half a second, switches the outline and starts the other.
  engine::Sequence Disable();
  engine::Sequence Enable();
  void SlideOutlineX(float x, float duration);
};

}  // namespace parkwell

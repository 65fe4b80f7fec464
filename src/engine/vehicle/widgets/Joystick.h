// An on-screen joystick: the knob follows the finger within movementRange of the centre and springs back when
// released; inputHorizontal and inputVertical are -1..1 (right and up positive). Bound keys and the pad's stick
// move it too. A hidden joystick reads 0.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/widgets/KeyBinding.h"

namespace engine {

class Joystick final : public Behaviour {
 public:
  float movementRange = 80;  // canvas units
  // How fast a bound key or the pad moves the knob out, per second of full travel; 0 or less: at once. Letting go
  // springs back at once, as under a finger.
  float keyTurnSpeed = 0;
  Ref<RectTransform> knob;
  KeyBinding horizontalBinding;
  KeyBinding verticalBinding;
  float inputHorizontal = 0;  // read
  float inputVertical = 0;    // read
  bool pressing = false;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

 private:
  void Set(Vec2 value, const UiPlacement& placement);

  int finger_ = 0;
  bool held_ = false;
  Vec2 keyed_{0, 0};  // where the keys have moved the knob so far
};

}  // namespace engine

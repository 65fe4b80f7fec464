// An on-screen pedal or button (gas, brake, handbrake, boost): while a finger holds it (or a bound key or pad
// input presses it) its pressed amount `input` rises at `sensitivity` per second towards 1, and falls at `gravity`
// per second once released. A hidden button reads 0.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/vehicle/widgets/KeyBinding.h"

#include <vector>

namespace engine {

class TouchButton final : public Behaviour {
 public:
  float sensitivity = 5;
  float gravity = 5;
  // The rise per second while only a key or the pad presses it; 0 or less: `sensitivity`. A key is all or
  // nothing, so a slower rise lets a tap steer a little where a finger would slide.
  float bindingSensitivity = 0;
  KeyBinding keyBinding;
  float input = 0;       // read: 0..1
  bool pressing = false;  // read: held this frame by a finger or a binding

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

 private:
  std::vector<int> fingers_;
};

}  // namespace engine

// Which keys, gamepad buttons and gamepad axes press an on-screen driving widget, so the keyboard and the pad
// drive through the same widgets as the fingers. Scene files list them, or name a preset: its keys and buttons
// are those of the driving actions the player can rebind ("Gas", "Brake", "SteerLeft", "SteerRight",
// "Handbrake", "Boost"; by default up/W, down/S, the arrows or A/D with the d-pad, space with pad B, left shift
// with the left shoulder), its axes fixed: "Gas" (right trigger), "Brake" (left trigger), "Left"/"Right" (left
// stick), "Handbrake", "Boost", "Steer" and "Horizontal" (right against left, left stick x), "Vertical" (gas
// against brake, left stick y).
#pragma once

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace engine {

struct KeyBinding {
  ENGINE_RECORD;
  std::string preset;                      // used when the lists below are all empty
  std::vector<Key> keys;                   // press towards +1
  std::vector<Key> negativeKeys;           // press towards -1 (axis widgets)
  std::vector<GamepadButton> buttons;
  std::vector<GamepadButton> negativeButtons;
  std::vector<GamepadAxis> axes;           // analog, times axisScale
  float axisScale = 1;
  float deadZone = 0.2f;

  // The preset's mapping with the actions' default buttons (nothing for an unknown or empty name).
  static KeyBinding Preset(const std::string& name);
  // The preset's mapping with the buttons the actions have now; a binding with lists of its own as it is.
  KeyBinding Resolve(const InputActions* actions) const;
  // -1..1: keys and buttons give full presses, axes their analog value beyond the dead zone; the strongest wins.
  float Read(const Input& input, const InputActions* actions = nullptr) const;
  bool empty() const;
};

// A keyed input that builds up: from `from` towards `to` at `rate` per second (0 or less: at once); easing off
// towards the centre, or letting go, is immediate.
float RampKeyedInput(float from, float to, float rate, float dt);

}  // namespace engine

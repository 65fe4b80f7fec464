// Which keys, gamepad buttons and gamepad axes press an on-screen driving widget, so the keyboard and the pad
// drive through the same widgets as the fingers. Scene files list them, or name a preset that expands to the
// usual mapping: "Gas" (up, W, right trigger), "Brake" (down, S, left trigger), "Left"/"Right" (arrows, A/D, left
// stick), "Handbrake" (space, pad B), "Boost" (left shift, pad A), "Steer" and "Horizontal" (left/right, A/D, left
// stick x), "Vertical" (up/down, W/S, left stick y).
#pragma once

#include "engine/core/Input.h"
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

  // The preset's mapping (nothing for an unknown or empty name).
  static KeyBinding Preset(const std::string& name);
  // -1..1: keys and buttons give full presses, axes their analog value beyond the dead zone; the strongest wins.
  float Read(const Input& input) const;
  bool empty() const;
};

// A keyed input that builds up: from `from` towards `to` at `rate` per second (0 or less: at once); easing off
// towards the centre, or letting go, is immediate.
float RampKeyedInput(float from, float to, float rate, float dt);

}  // namespace engine

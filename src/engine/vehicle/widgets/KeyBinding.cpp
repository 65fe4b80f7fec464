// Key bindings of the driving widgets and their presets.
#include "engine/vehicle/widgets/KeyBinding.h"

#include "engine/core/InputNames.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

float RampKeyedInput(float from, float to, float rate, float dt) {
  const bool easing = std::abs(to) <= std::abs(from) && from * to >= 0;
  if (rate <= 0 || easing) return to;
  return MoveTowards(from, to, rate * dt);
}

// Turns keys, pad buttons and pad axes into one value between -1 and 1 for a driving widget. A
// binding either lists its own inputs or names a preset, which Read expands on each call. Digital
// inputs are summed first, then an axis replaces that sum if it is pushed further.
ENGINE_REGISTER_TYPE(KeyBinding) {
  type.Field("preset", &KeyBinding::preset);
  type.Field("keys", &KeyBinding::keys);
  type.Field("negativeKeys", &KeyBinding::negativeKeys);
  type.Field("buttons", &KeyBinding::buttons);
  type.Field("negativeButtons", &KeyBinding::negativeButtons);
  type.Field("axes", &KeyBinding::axes);
  type.Field("axisScale", &KeyBinding::axisScale);
  type.Field("deadZone", &KeyBinding::deadZone);
}

KeyBinding KeyBinding::Preset(const std::string& name) {
  KeyBinding b;
  using K = Key;
  using A = GamepadAxis;
  if (name == "Gas") {
    b.keys = {K::Up, K::W};
    b.axes = {A::RightTrigger};
    b.buttons = {GamepadButton::DpadUp};
  } else if (name == "Brake") {
    b.keys = {K::Down, K::S};
    b.axes = {A::LeftTrigger};
    b.buttons = {GamepadButton::DpadDown};
  } else if (name == "Left") {
    b.keys = {K::Left, K::A};
    b.axes = {A::LeftX};
    b.axisScale = -1;
    b.buttons = {GamepadButton::DpadLeft};
  } else if (name == "Right") {
    b.keys = {K::Right, K::D};
    b.axes = {A::LeftX};
    b.buttons = {GamepadButton::DpadRight};
  } else if (name == "Handbrake") {
    b.keys = {K::Space};
    b.buttons = {GamepadButton::B};
  } else if (name == "Boost") {
    b.keys = {K::LeftShift};
    b.buttons = {GamepadButton::LeftShoulder};
  } else if (name == "Steer" || name == "Horizontal") {
    b.keys = {K::Right, K::D};
    b.negativeKeys = {K::Left, K::A};
    b.axes = {A::LeftX};
    b.buttons = {GamepadButton::DpadRight};
    b.negativeButtons = {GamepadButton::DpadLeft};
  } else if (name == "Vertical") {
    b.keys = {K::Up, K::W};
    b.negativeKeys = {K::Down, K::S};
    b.axes = {A::LeftY};
    b.axisScale = -1;  // the stick's y grows downwards
    b.buttons = {GamepadButton::DpadUp};
    b.negativeButtons = {GamepadButton::DpadDown};
  }
  return b;
}

namespace {

// The rebindable actions behind each preset: the one that pushes towards +1 and the one towards -1.
struct PresetActions {
  const char* preset;
  const char* positive;
  const char* negative;
};
constexpr PresetActions kPresetActions[] = {
    {"Gas", "Gas", nullptr},          {"Brake", "Brake", nullptr},         {"Left", "SteerLeft", nullptr},
    {"Right", "SteerRight", nullptr}, {"Handbrake", "Handbrake", nullptr}, {"Boost", "Boost", nullptr},
    {"Steer", "SteerRight", "SteerLeft"}, {"Horizontal", "SteerRight", "SteerLeft"}, {"Vertical", "Gas", "Brake"}};

bool RegisterDriving(const char* action, const char* preset) {
  const KeyBinding b = KeyBinding::Preset(preset);
  return RegisterInputAction(action, "Drive", {b.keys, b.buttons});
}

[[maybe_unused]] const bool kDrivingActions = RegisterDriving("Gas", "Gas") && RegisterDriving("Brake", "Brake") &&
                                              RegisterDriving("SteerLeft", "Left") &&
                                              RegisterDriving("SteerRight", "Right") &&
                                              RegisterDriving("Handbrake", "Handbrake") &&
                                              RegisterDriving("Boost", "Boost");

}  // namespace

KeyBinding KeyBinding::Resolve(const InputActions* actions) const {
  if (preset.empty() || !empty()) return *this;
  KeyBinding b = Preset(preset);
  if (!actions) return b;
  for (const PresetActions& p : kPresetActions) {
    if (preset != p.preset) continue;
    const ActionBinding& positive = actions->Binding(p.positive);
    b.keys = positive.keys;
    b.buttons = positive.buttons;
    if (p.negative) {
      const ActionBinding& negative = actions->Binding(p.negative);
      b.negativeKeys = negative.keys;
      b.negativeButtons = negative.buttons;
    }
  }
  return b;
}

bool KeyBinding::empty() const {
  // The preset name, scale and dead zone don't count: on their own they supply no input.
  return keys.empty() && negativeKeys.empty() && buttons.empty() && negativeButtons.empty() && axes.empty();
}

float KeyBinding::Read(const Input& input, const InputActions* actions) const {
  if (!preset.empty() && empty()) return Resolve(actions).Read(input);
  float digital = 0;
  for (Key k : keys) digital += input.GetKey(k) ? 1.0f : 0.0f;
  for (Key k : negativeKeys) digital -= input.GetKey(k) ? 1.0f : 0.0f;
  if (input.gamepadConnected()) {
    for (GamepadButton b : buttons) digital += input.GetGamepadButton(b) ? 1.0f : 0.0f;
    for (GamepadButton b : negativeButtons) digital -= input.GetGamepadButton(b) ? 1.0f : 0.0f;
  }
  float value = std::clamp(digital, -1.0f, 1.0f);
  if (input.gamepadConnected()) {
    for (GamepadAxis a : axes) {
      const float raw = input.GetGamepadAxis(a) * axisScale;
      if (std::abs(raw) <= deadZone) continue;
      // Rescaled so the value starts at 0 just past the dead zone.
      const float shaped = (std::abs(raw) - deadZone) / (1 - deadZone) * (raw < 0 ? -1.0f : 1.0f);
      if (std::abs(shaped) > std::abs(value)) value = std::clamp(shaped, -1.0f, 1.0f);
    }
  }
  return value;
}

}  // namespace engine

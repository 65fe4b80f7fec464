// The names of keys, gamepad buttons and axes in scene files ("Up", "LeftShift", "A", "LeftTrigger"). One
// place, so every component that binds input reads the same names.
#pragma once

#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"

namespace engine {

template <>
struct EnumNames<Key> {
  static constexpr std::pair<const char*, Key> values[] = {
      {"A", Key::A}, {"B", Key::B}, {"C", Key::C}, {"D", Key::D}, {"E", Key::E}, {"F", Key::F}, {"G", Key::G},
      {"H", Key::H}, {"I", Key::I}, {"J", Key::J}, {"K", Key::K}, {"L", Key::L}, {"M", Key::M}, {"N", Key::N},
      {"O", Key::O}, {"P", Key::P}, {"Q", Key::Q}, {"R", Key::R}, {"S", Key::S}, {"T", Key::T}, {"U", Key::U},
      {"V", Key::V}, {"W", Key::W}, {"X", Key::X}, {"Y", Key::Y}, {"Z", Key::Z},
      {"Num0", Key::Num0}, {"Num1", Key::Num1}, {"Num2", Key::Num2}, {"Num3", Key::Num3}, {"Num4", Key::Num4},
      {"Num5", Key::Num5}, {"Num6", Key::Num6}, {"Num7", Key::Num7}, {"Num8", Key::Num8}, {"Num9", Key::Num9},
      {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down}, {"Space", Key::Space},
      {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
      {"RightControl", Key::RightControl}, {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt},
      {"Escape", Key::Escape}, {"Return", Key::Return}, {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
      {"Tab", Key::Tab}, {"Home", Key::Home}, {"End", Key::End}, {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
      {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5}, {"F6", Key::F6},
      {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10}, {"F11", Key::F11}, {"F12", Key::F12}};
};

template <>
struct EnumNames<GamepadButton> {
  // These strings are the spelling scene files depend on, so renaming one breaks the files that
  // use it.
  static constexpr std::pair<const char*, GamepadButton> values[] = {
      {"A", GamepadButton::A}, {"B", GamepadButton::B}, {"X", GamepadButton::X}, {"Y", GamepadButton::Y},
      {"Back", GamepadButton::Back}, {"Start", GamepadButton::Start},
      {"LeftShoulder", GamepadButton::LeftShoulder}, {"RightShoulder", GamepadButton::RightShoulder},
      {"DpadUp", GamepadButton::DpadUp}, {"DpadDown", GamepadButton::DpadDown},
      {"DpadLeft", GamepadButton::DpadLeft}, {"DpadRight", GamepadButton::DpadRight},
      {"LeftStick", GamepadButton::LeftStick}, {"RightStick", GamepadButton::RightStick}};
};

template <>
struct EnumNames<GamepadAxis> {
  // Triggers are listed as axes because Input stores them as floats beside the sticks. Count is 6
  // while the valid slots are 0 to 5, so it gets no name.
  static constexpr std::pair<const char*, GamepadAxis> values[] = {
      {"LeftX", GamepadAxis::LeftX}, {"LeftY", GamepadAxis::LeftY}, {"RightX", GamepadAxis::RightX},
      {"RightY", GamepadAxis::RightY}, {"LeftTrigger", GamepadAxis::LeftTrigger},
      {"RightTrigger", GamepadAxis::RightTrigger}};
};

// The name of a key, pad button or axis as scene files and the settings store spell it ("" for one without).
template <class E>
const char* InputName(E value) {
  for (const auto& [name, v] : EnumNames<E>::values) {
    if (v == value) return name;
  }
  return "";
}

}  // namespace engine

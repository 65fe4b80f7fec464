// A key (and a gamepad button) that presses the button on its object, for players without a touch screen:
// Escape for pause, Return for the panel's main button. It presses only while the button can be pressed, so
// a shortcut on a hidden panel does nothing.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"

namespace engine {

class ButtonShortcut final : public Behaviour {
 public:
  std::vector<Key> keys;
  std::vector<GamepadButton> buttons;

  void Update() override;
};

}  // namespace engine

// A key (and a gamepad button) that presses the button on its object, for players without a touch screen:
// Escape for pause, Return for the panel's main button. It presses only while the button can be pressed, so
// a shortcut on a hidden panel does nothing. A named action ("Pause", "MenuBack") adds the keys and buttons the
// player bound to it; the lists add fixed ones.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"

namespace engine {

class ButtonShortcut final : public Behaviour {
 public:
  std::string action;
  std::vector<Key> keys;
  std::vector<GamepadButton> buttons;

  void Update() override;
};

}  // namespace engine

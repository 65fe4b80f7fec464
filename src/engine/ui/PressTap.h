// A world's tap on button presses: whoever sets it (a run recorder) hears of every press, whether from a click, a
// key or a scripted press, just before the button's call list runs. Presses made by a pressed button's own call
// list are not told: pressing the first again makes them again.
#pragma once

#include <functional>

#include "engine/core/System.h"

namespace engine {

class Button;

class PressTap final : public System {
 public:
  std::function<void(const Button&)> onPress;
  int depth = 0;  // presses under way: only the outermost is told
};

}  // namespace engine

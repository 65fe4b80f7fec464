// Edge tracking for the per-frame input state.
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

// Turns reported states into held flags and one-frame edges. An edge is recorded only when a state
// flips, so repeated reports add none, and EndFrame has to come after the frame's readers because
// it clears the edges.
bool Input::anyKey() const {
  return std::any_of(keys_.begin(), keys_.end(), [](bool b) { return b; });
}

void Input::SetKey(Key k, bool pressed) {
  const int i = Index(k);
  if (i <= 0 || i >= kKeys) return;
  if (pressed && !keys_[i]) down_[i] = true;
  if (!pressed && keys_[i]) up_[i] = true;
  keys_[i] = pressed;
}

void Input::SetMouseButton(int button, bool pressed) {
  if (button < 0 || button >= 3) return;
  if (pressed && !mouseButtons_[button]) mouseDown_[button] = true;
  if (!pressed && mouseButtons_[button]) mouseUp_[button] = true;
  mouseButtons_[button] = pressed;
}

void Input::SetTouch(const Touch& t) {
  for (auto& existing : touches_) {
    if (existing.fingerId == t.fingerId) {
      existing = t;
      return;
    }
  }
  touches_.push_back(t);
}

bool Input::TakeKeyDown(Key k) {
  const int i = Index(k);
  if (i <= 0 || i >= kKeys || !down_[i] || keyTaken_[i]) return false;
  keyTaken_[i] = true;
  return true;
}

bool Input::TakeGamepadButtonDown(GamepadButton b) {
  const int i = static_cast<int>(b);
  if (!GetGamepadButtonDown(b) || padTaken_[i]) return false;
  padTaken_[i] = true;
  return true;
}

void Input::EndFrame() {
  down_.fill(false);
  keyTaken_.fill(false);
  padTaken_.fill(false);
  padBefore_ = padButtons_;
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  text_.clear();
  wheel_ = 0;
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
}

void Input::Clear() { *this = Input(); }

}  // namespace engine

// The input state of one frame: keys, pointer, touches, gamepad and tilt. The platform fills it from device
// events; tests and the autopilot set it directly. Game code reads only this, never a device.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Left, Right, Up, Down, Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Escape, Return, Backspace, Delete, Tab, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class GamepadButton : int { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown,
                                 DpadLeft, DpadRight, LeftStick, RightStick, Count };
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // window pixels, origin top left
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Queries (what game code uses).
  bool GetKey(Key k) const { return keys_[Index(k)]; }
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  bool anyKey() const;
  const std::string& inputString() const { return text_; }

  Vec2 mousePosition() const { return mouse_; }
  bool GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseButtons_[button]; }
  bool GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown_[button]; }
  bool GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp_[button]; }
  float mouseWheel() const { return wheel_; }

  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }

  bool gamepadConnected() const { return gamepad_; }
  bool GetGamepadButton(GamepadButton b) const { return padButtons_[static_cast<int>(b)]; }
  // Went down since the last frame.
  bool GetGamepadButtonDown(GamepadButton b) const {
    return padButtons_[static_cast<int>(b)] && !padBefore_[static_cast<int>(b)];
  }
  float GetGamepadAxis(GamepadAxis a) const { return padAxes_[static_cast<int>(a)]; }

  // Device tilt in g (x right, y up, z towards the player), as a phone's accelerometer reports it.
  Vec3 acceleration() const { return acceleration_; }

  // A key or pad press that a control took is used up for the rest of the frame: a shortcut on the screen that
  // press just opened, or a second control on the same key, no longer sees it. True when this caller got it.
  bool TakeKeyDown(Key k);
  bool TakeGamepadButtonDown(GamepadButton b);

  // Feeding (what the platform, tests and the autopilot use).
  void SetKey(Key k, bool pressed);
  void AddText(const std::string& utf8) { text_ += utf8; }
  void SetMousePosition(Vec2 p) { mouse_ = p; }
  void SetMouseButton(int button, bool pressed);
  void AddMouseWheel(float delta) { wheel_ += delta; }
  void SetTouch(const Touch& t);  // adds or updates by fingerId
  void SetGamepadConnected(bool c) { gamepad_ = c; }
  void SetGamepadButton(GamepadButton b, bool pressed) { padButtons_[static_cast<int>(b)] = pressed; }
  void SetGamepadAxis(GamepadAxis a, float value) { padAxes_[static_cast<int>(a)] = value; }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }

  // Called by the world at the end of each frame: edges, text and wheel last one frame; ended touches go.
  void EndFrame();
  void Clear();

 private:
  static int Index(Key k) { return static_cast<int>(k); }
  static constexpr int kKeys = static_cast<int>(Key::Count);
  std::array<bool, kKeys> keys_{}, down_{}, up_{};
  std::string text_;
  Vec2 mouse_{0, 0};
  std::array<bool, 3> mouseButtons_{}, mouseDown_{}, mouseUp_{};
  float wheel_ = 0;
  std::vector<Touch> touches_;
  bool gamepad_ = false;
  std::array<bool, kKeys> keyTaken_{};
  std::array<bool, static_cast<int>(GamepadButton::Count)> padButtons_{}, padBefore_{}, padTaken_{};
  std::array<float, static_cast<int>(GamepadAxis::Count)> padAxes_{};
  Vec3 acceleration_{0, -1, 0};
};

}  // namespace engine

// SDL event translation.
#include "engine/platform/EventPump.h"

#include "engine/core/InputActions.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The signed range is uneven: -32768 / 32767 falls just below -1 and is clamped, while 32767 gives
// exactly 1.
float Axis(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

// When ok comes back false the returned button is a filler and must be ignored, as Handle does.
GamepadButton PadButton(std::uint8_t b, bool& ok) {
  ok = true;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    default: ok = false; return GamepadButton::A;
  }
}

GamepadAxis PadAxis(std::uint8_t a, bool& ok) {
  ok = true;
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: ok = false; return GamepadAxis::LeftX;
  }
}

// Index 1 is right and 2 is middle, whereas SDL numbers middle before right. Other buttons give
// -1.
int MouseButtonIndex(std::uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void EventPump::ControllerDeleter::operator()(_SDL_GameController* c) const { SDL_GameControllerClose(c); }

EventPump::EventPump(World& world) : world_(world), input_(world.input()) {
  // Real touches must not also arrive as mouse clicks; the mouse stands in for a touch by our own choice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  controllerInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
  tilt_.OpenSensor();
}

EventPump::~EventPump() {
  // Controllers must be closed while their subsystem is still running, so the list is emptied
  // before the quit.
  controllers_.clear();
  if (controllerInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

Key EventPump::TranslateKey(int sc) {
  // The three ranges are mapped by offset, which needs Key to list its letters, 1 to 9 and F1 to
  // F12 in the same unbroken order as SDL. The scancode for C is two past A, so it becomes Key::A
  // + 2. Scancodes name physical positions, so the result does not follow the keyboard layout.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + sc - SDL_SCANCODE_F1);
  switch (sc) {
    // SDL places 0 after 9, outside the run that starts at 1, so it needs its own case.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    default: return Key::None;
  }
}

void EventPump::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    // A pad with an accelerometer tilts like a phone; without one the virtual device serves it.
    if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL)) SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
    controllers_.emplace_back(c);
  }
  input_.SetGamepadConnected(!controllers_.empty());
}

// Takes SDL's instance id, not the device index that OpenController takes. Erasing an entry closes
// its controller through the deleter, and the gamepad stays connected while another one is open.
void EventPump::CloseController(std::int32_t instanceId) {
  std::erase_if(controllers_, [instanceId](const auto& c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == instanceId;
  });
  input_.SetGamepadConnected(!controllers_.empty());
}

void EventPump::FlushDeferred() {
  for (const Touch& t : deferredEnds_) input_.SetTouch(t);
  deferredEnds_.clear();
}

void EventPump::Pump(Screen* screen) {
  FlushDeferred();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, screen);
  tilt_.Update(input_, world_.time().unscaledDeltaTime, InputActions::Of(world_));
}

void EventPump::Handle(const SDL_Event& e, Screen* screen) {
  auto touchAt = [&](int id, Vec2 p, TouchPhase phase) {
    Vec2 previous = p;
    bool began = false;
    for (const Touch& t : input_.touches()) {
      if (t.fingerId == id) {
        previous = t.position;
        began = t.phase == TouchPhase::Began;
      }
    }
    Touch t{id, p, p - previous, phase};
    if (phase == TouchPhase::Ended && began) {
      deferredEnds_.push_back(t);
      return;
    }
    if (phase == TouchPhase::Moved && began) t.phase = TouchPhase::Began;
    input_.SetTouch(t);
  };
  const float w = screen ? static_cast<float>(screen->width) : 1.0f;
  const float h = screen ? static_cast<float>(screen->height) : 1.0f;

  switch (e.type) {
    case SDL_QUIT:
      world_.NotifyQuit();
      world_.RequestQuit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      input_.SetKey(TranslateKey(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      input_.AddText(e.text.text);
      break;
    case SDL_MOUSEMOTION: {
      const Vec2 p = Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * pixelsPerPoint;
      input_.SetMousePosition(p);
      if (mouseAsTouch && input_.GetMouseButton(0)) touchAt(kMouseFingerId, p, TouchPhase::Moved);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const Vec2 p = Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * pixelsPerPoint;
      input_.SetMousePosition(p);
      const int index = MouseButtonIndex(e.button.button);
      input_.SetMouseButton(index, down);
      if (mouseAsTouch && index == 0) touchAt(kMouseFingerId, p, down ? TouchPhase::Began : TouchPhase::Ended);
      break;
    }
    case SDL_MOUSEWHEEL:
      input_.AddMouseWheel(e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
      // Finger ids are 64-bit; keep them small and clear of the mouse's id.
      const int id = static_cast<int>(static_cast<std::uint64_t>(e.tfinger.fingerId) % 997u);
      touchAt(id, {e.tfinger.x * w, e.tfinger.y * h}, phase);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool ok = false;
      const GamepadButton b = PadButton(e.cbutton.button, ok);
      if (ok) input_.SetGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      bool ok = false;
      const GamepadAxis a = PadAxis(e.caxis.axis, ok);
      if (ok) input_.SetGamepadAxis(a, Axis(e.caxis.value));
      break;
    }
    case SDL_SENSORUPDATE:  // only accelerometers are opened
      tilt_.OnReading(input_, e.sensor.data);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) tilt_.OnReading(input_, e.csensor.data);
      break;
    case SDL_APP_LOWMEMORY:
      if (Device* device = Device::Of(world_)) device->NotifyLowMemory();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: world_.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: world_.NotifyFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: world_.NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: world_.NotifyPause(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (onResize) onResize();
          break;
        default: break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine

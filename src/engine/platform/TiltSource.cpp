// Real and virtual tilt.
#include "engine/platform/TiltSource.h"

#include "engine/core/Input.h"
#include "engine/core/InputActions.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The steering the player holds, -1..1: the steering actions' keys and buttons (arrows or A/D and the d-pad unless
// rebound), or the pad's left stick beyond a small dead zone.
float HeldSteering(const Input& in, const InputActions& actions) {
  const bool pad = in.gamepadConnected();
  float steer = 0;
  if (actions.Held("SteerLeft", in)) steer -= 1;
  if (actions.Held("SteerRight", in)) steer += 1;
  const float stick = pad ? in.GetGamepadAxis(GamepadAxis::LeftX) : 0.0f;
  if (std::abs(stick) > 0.2f && std::abs(stick) > std::abs(steer)) steer = stick;
  return std::clamp(steer, -1.0f, 1.0f);
}

}  // namespace

void TiltSource::SensorDeleter::operator()(_SDL_Sensor* s) const { SDL_SensorClose(s); }

TiltSource::TiltSource() = default;

TiltSource::~TiltSource() {
  sensor_.reset();
  if (sensorInit_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool TiltSource::OpenSensor() {
  if (sensor_) return true;
  if (!sensorInit_) sensorInit_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (!sensorInit_) return false;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) {
      sensor_.reset(s);
      return true;
    }
  }
  return false;
}

void TiltSource::OnReading(Input& input, const float data[3]) {
  real_ = true;
  const float g = SDL_STANDARD_GRAVITY;
  input.SetAcceleration({-data[0] / g, -data[1] / g, -data[2] / g});
}

void TiltSource::Update(Input& input, float deltaTime, const InputActions& actions) {
  // Anyone else feeding the input (a browser's device motion, a test) is a real device too: the virtual one yields.
  if (!real_ && input.acceleration() != written_) real_ = true;
  if (real_) return;
  const float target = HeldSteering(input, actions) * kFullTip;
  tip_ += (target - tip_) * std::clamp(kEaseRate * deltaTime, 0.0f, 1.0f);
  // Held upright and turned about the screen's normal: gravity moves from straight down towards the side.
  const float x = std::clamp(tip_, -1.0f, 1.0f);
  written_ = {x, -std::sqrt(1 - x * x), 0};
  input.SetAcceleration(written_);
}

}  // namespace engine

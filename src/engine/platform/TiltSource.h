// The device tilt the input reports. A real accelerometer wins where the machine has one (a phone's own sensor, a
// game controller's, or whatever else feeds the input's tilt); until one reports, a virtual device held upright in
// front of the player is tipped by the keyboard's and the gamepad's steering, so tilt control drives on a desktop.
#pragma once

#include "engine/core/Math.h"

#include <memory>

struct _SDL_Sensor;

namespace engine {

class Input;
class InputActions;

class TiltSource {
 public:
  // How fast the virtual device follows the steering held (per second, eased), and how far a full press tips it
  // (the accelerometer's x in g: 1 is the device on its side).
  static constexpr float kEaseRate = 6.0f;
  static constexpr float kFullTip = 1.0f;

  TiltSource();
  ~TiltSource();
  TiltSource(const TiltSource&) = delete;
  TiltSource& operator=(const TiltSource&) = delete;

  // Opens the first accelerometer the platform offers; false when there is none (a desktop).
  bool OpenSensor();

  // A reading as SDL reports it, in m/s² on the device's axes (x right, y up, z towards the player), where a
  // device at rest reads +g upwards. Stored in the input as g along the pull of gravity (at rest {0, -1, 0}).
  void OnReading(Input& input, const float data[3]);

  // Once a frame: without a real reading so far, tips the virtual device towards the steering held.
  void Update(Input& input, float deltaTime, const InputActions& actions);

  bool hasRealSensor() const { return real_; }
  float virtualTip() const { return tip_; }

 private:
  struct SensorDeleter {
    void operator()(_SDL_Sensor* s) const;
  };
  std::unique_ptr<_SDL_Sensor, SensorDeleter> sensor_;
  bool sensorInit_ = false;
  bool real_ = false;
  float tip_ = 0;
  Vec3 written_{0, -1, 0};  // what the virtual device last reported; the input's value at start
};

}  // namespace engine

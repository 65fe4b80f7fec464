// A vehicle physics preset: the mode's feel of the car, applied to its rigid body and controller.
#pragma once

#include "engine/core/Reflection.h"

namespace parkwell {

struct DriveSettings {
  ENGINE_RECORD;
  float mass = 0;
  float drag = 0;
  float angularDrag = 0;
  float gearShiftingDelay = 0.35f;
  float gearShiftingThreshold = 0.75f;
  float clutchInertia = 0.25f;
  float maxEngineTorque = 250;
  float maxEngineTorqueAtRPM = 4500;
  float brakeTorque = 2000;
  float maxspeed = 240;
  float downForce = 25;
  float minEngineRPM = 1000;
  float maxEngineRPM = 7000;
  float steerAngle = 40;
  float highspeedsteerAngle = 5;
  float highspeedsteerAngleAtspeed = 200;
  float antiRollFrontHorizontal = 1000;
  float antiRollRearHorizontal = 1000;
  float antiRollVertical = 0;
};

}  // namespace parkwell

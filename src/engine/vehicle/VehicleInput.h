// What a driver asks of a vehicle in one step: the on-screen controls, the keyboard, an AI or a replay all fill
// this record, and the vehicle reads nothing else.
#pragma once

#include <functional>

#include "engine/core/Reflection.h"

namespace engine {

struct VehicleInput {
  ENGINE_RECORD;
  float throttleInput = 0;   // 0..1
  float brakeInput = 0;      // 0..1
  float steerInput = 0;      // -1 full left .. 1 full right
  float clutchInput = 0;     // 0..1, 1 = fully disengaged
  float handbrakeInput = 0;  // 0..1
  float boostInput = 0;      // 0..1
  int gearInput = 0;         // -1 asks for reverse, 1 for a forward gear, 0 keeps the gear
};

// A source of input, asked once per fixed step.
using VehicleInputSource = std::function<VehicleInput()>;

}  // namespace engine

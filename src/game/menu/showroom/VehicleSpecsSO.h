// One vehicle's stats for the showroom bars: speed, handling and brake, each on a 0..100 scale.
#pragma once

#include <string>

#include "engine/core/Reflection.h"

namespace parkwell {

struct VehicleSpecsSO {
  ENGINE_RECORD;
  float vehicleSpeed = 0;
  float vehicleHandling = 0;
  float vehicleBrake = 0;
  std::string vehicleName;  // shown over the stats; empty shows none
};

}  // namespace parkwell

// A level that is played short of fuel: on its first frame the spawned vehicle's tank is set to `fuelTank`
// litres and the vehicle starts using fuel, so it runs dry unless it takes a fuel pickup on the way. Levels
// without it keep the vehicle's full tank and no consumption.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class FuelAtStart : public engine::Behaviour {
 public:
  float fuelTank = 1;  // litres; more than the tank holds fills it

  void Start() override;
};

}  // namespace parkwell

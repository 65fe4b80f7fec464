// Turns a moving figure or car to face the way it is going. The walkers and patrols move their object straight
// from marker to marker without turning it; this, on the same object, swings its heading round towards the
// direction of travel at a limited rate, so a car takes a corner nose first and a pedestrian walks forwards.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace parkwell {

class FaceTravelDirection : public engine::Behaviour {
 public:
  float turnSpeed = 180;  // degrees per second

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 last_{0, 0, 0};
};

}  // namespace parkwell

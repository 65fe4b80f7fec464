// A traffic light on a crossing: an endless red, yellow, green cycle of three seconds each, a barrier down
// during red and yellow, and a close-up camera shown on the display while the player's vehicle is in the
// crossing volume. Leaving the volume on red while moving costs health, once per red phase.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace parkwell {

class TrafficLights : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> redLight, yellowLight, greenLight;
  engine::Ref<engine::SceneObject> trafficLightCamera;
  engine::Ref<engine::SceneObject> trafficBarrier;
  // Cleared when red begins, set by a red-light penalty and by yellow and green: while set, leaving is free.
  bool hasEntered = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Sequence ManageTrafficLights();
  void ToggleTrafficLights(bool _isRed, bool _isYellow, bool _isGreen);
  void ShowCloseUp(bool shown);
};

}  // namespace parkwell

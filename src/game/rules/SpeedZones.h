// Where the heads-up display shows the car's speed: the stretch of street before a speed camera, so the driver can
// see whether the camera's target is reached. A SpeedCheckZone is a trigger volume that knows whether the player's
// car is in it; the display's SpeedZoneDisplay shows its panel while the car is in any zone of the running world.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace parkwell {

class SpeedCheckZone : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool holdsTheCar() const { return !inside_.empty(); }
  // Whether any enabled zone of `world` holds the player's car.
  static bool AnyHoldsTheCar(const engine::World& world);

 private:
  std::vector<engine::Ref<engine::Collider>> inside_;  // the player's colliders in the volume
  static std::vector<SpeedCheckZone*>& live();
};

// On the heads-up display: `display` (the speed panel, whose Speed behaviour writes the reading while it shows)
// is shown while the car is in a speed-check zone and hidden otherwise.
class SpeedZoneDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> display;
  void Update() override;
};

}  // namespace parkwell

// The follow camera: behind and above the player vehicle (or `target`), smoothed, looking a little ahead of it,
// and pulled in front of any wall between it and the vehicle. The distance and height come from the vehicle's
// ICameraDistanceProvider when it has one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class VehicleController;

class VehicleCamera final : public Behaviour {
 public:
  Ref<VehicleController> target;  // overrides the package's player vehicle
  float distance = 6;
  float height = 2.2f;
  float positionDamping = 5;  // per second; higher follows tighter
  float rotationDamping = 3;
  float lookAhead = 2;        // metres ahead of the vehicle the camera looks at
  float wallMargin = 0.3f;    // how far in front of a wall the camera stops
  // The layers whose colliders count as walls; scenery that turns see-through instead is left out.
  int wallLayers = kDefaultRaycastLayers;

  void LateUpdate() override;
  // Puts the camera straight at its resting place behind the vehicle (after a teleport or a level start).
  void Snap();

 private:
  VehicleController* Followed() const;
  void DistanceAndHeight(VehicleController& v, float& d, float& h) const;
  Vec3 KeepOutOfWalls(VehicleController& v, const Vec3& pivot, const Vec3& wanted) const;

  bool placed_ = false;
  float yaw_ = 0;  // radians, the smoothed heading the camera sits behind
};

}  // namespace engine

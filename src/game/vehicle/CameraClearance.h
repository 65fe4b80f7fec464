// Keeps a camera that circles a car clear of what stands around it: when a parked car, a wall or a pillar comes
// between the car and the camera's place on its circle, the camera moves in along that line to just before it,
// and goes back out once the way is clear. The car's own colliders and trigger volumes never count.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace parkwell {

class CameraClearance : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> subject;  // the car looked at; its own colliders are ignored
  engine::Vec3 lookAt{0, 0.8f, 0};           // the point looked at, in the subject's space
  float margin = 0.4f;                       // metres kept in front of an obstacle
  float minDistance = 1.5f;                  // never closer to the point looked at than this

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vec3 restLocal_{0, 0, 0};  // the camera's place on its circle, in its parent's space
};

}  // namespace parkwell

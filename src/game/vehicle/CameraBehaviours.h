// Small camera-side behaviours: a rig that turns around the player, a dolly position along a path, and the
// two data markers of the AI drivers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace parkwell {

class CameraRotation : public engine::Behaviour {
 public:
  static inline engine::Ref<CameraRotation> instance;
  engine::Ref<engine::SceneObject> RotateCamera;
  engine::Ref<engine::SceneObject> Player;
  bool CheckForRotate = false;
  float speed = 40;
  void Awake() override;
  void Update() override;
};

class DollyCameraPathFollow : public engine::Behaviour {
 public:
  float dollySpeed = 1;
  float pathLength = 0;
  float pathPosition = 0;
  void OnEnable() override;
  void Update() override;
};

// Where AI drivers slow down.
class AIBrakeZone : public engine::Behaviour {
 public:
  float targetSpeed = 50;
};

// A point of an AI driver's route, with the speed to hold towards it.
class DriveWaypoint : public engine::Behaviour {
 public:
  float targetSpeed = 100;
};

}  // namespace parkwell

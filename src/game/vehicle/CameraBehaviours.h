// Small camera-side behaviours: a rig that turns around the player, a dolly position along a path, and the
// two data markers of the AI drivers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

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

// A camera on a dolly track: `pathPosition` runs along the track at `dollySpeed` metres a second while it is
// enabled, up to `pathLength`, and the object is carried that far along the line through its `waypoints`,
// looking a little ahead along it (a cut scene's flight along the way the player drives next).
class DollyCameraPathFollow : public engine::Behaviour {
 public:
  float dollySpeed = 1;
  float pathLength = 0;
  float pathPosition = 0;
  std::vector<engine::Ref<engine::SceneObject>> waypoints;  // ours: the track; without two the object stays put
  void OnEnable() override;
  void Update() override;

 private:
  void Place();
};

// Where AI drivers slow down.
class AIBrakeZone : public engine::Behaviour {
 public:
  float targetSpeed = 50;
};

// A point of an AI driver's route, with the speed to hold towards it. The cut scenes' dolly tracks are laid
// along these too.
class DriveWaypoint : public engine::Behaviour {
 public:
  float targetSpeed = 100;
};

}  // namespace parkwell

// Camera rig turning, dolly position and the AI markers' registration.
#include "game/vehicle/CameraBehaviours.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace parkwell {

// With several rigs, the one that woke last is the one `instance` names.
void CameraRotation::Awake() { instance = engine::Ref<CameraRotation>(this); }

void CameraRotation::Update() {
  if (!CheckForRotate || !RotateCamera || !Player) return;
  // Turn about the world's up axis through the player's position.
  engine::Transform& rig = RotateCamera->transform();
  const engine::Vec3 pivot = Player->transform().position();
  // Scaled by frame time so the turn rate does not depend on the frame rate: speed 40 over a 0.02
  // s frame gives 0.8.
  const engine::Quat turn = engine::EulerToQuat({0, speed * time().deltaTime, 0});
  // The offset from the player is turned, which keeps the rig's distance and height. The same turn
  // goes on its rotation below, so it keeps its angle towards the player.
  rig.SetPosition(pivot + turn * (rig.position() - pivot));
  rig.SetRotation(turn * rig.rotation());
}

void DollyCameraPathFollow::OnEnable() { pathPosition = 0; }

void DollyCameraPathFollow::Update() {
  // The test precedes the step, so the last step may end slightly past pathLength; a length of 0
  // means no movement.
  if (pathPosition < pathLength) pathPosition += dollySpeed * time().deltaTime;
}

ENGINE_REGISTER_TYPE(CameraRotation) {
  type.Field("RotateCamera", &CameraRotation::RotateCamera);
  type.Field("Player", &CameraRotation::Player);
  type.Field("CheckForRotate", &CameraRotation::CheckForRotate);
  type.Field("speed", &CameraRotation::speed);
}

ENGINE_REGISTER_TYPE(DollyCameraPathFollow) {
  type.Field("dollySpeed", &DollyCameraPathFollow::dollySpeed);
  type.Field("pathLength", &DollyCameraPathFollow::pathLength);
}

ENGINE_REGISTER_TYPE(AIBrakeZone) { type.Field("targetSpeed", &AIBrakeZone::targetSpeed); }
ENGINE_REGISTER_TYPE(DriveWaypoint) { type.Field("targetSpeed", &DriveWaypoint::targetSpeed); }

}  // namespace parkwell

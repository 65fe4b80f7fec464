// Camera rig turning, the dolly camera's run along its track and the AI markers' registration.
#include "game/vehicle/CameraBehaviours.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>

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

void DollyCameraPathFollow::OnEnable() {
  pathPosition = 0;
  Place();
}

void DollyCameraPathFollow::Update() {
  if (pathPosition < pathLength) pathPosition += dollySpeed * time().deltaTime;
  Place();
}

void DollyCameraPathFollow::Place() {
  std::vector<engine::Vec3> track;
  for (const auto& w : waypoints) {
    if (w) track.push_back(w->transform().position());
  }
  if (track.size() < 2) return;
  // The point `s` metres along the track; past its end the last leg goes straight on, so the camera always
  // has somewhere ahead to look.
  const auto at = [&](float s) {
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {
      const float leg = glm::distance(track[i], track[i + 1]);
      if (s <= leg || i + 2 == track.size()) {
        return leg > 1e-4f ? track[i] + (track[i + 1] - track[i]) * (std::max(s, 0.0f) / leg) : track[i];
      }
      s -= leg;
    }
    return track.back();
  };
  constexpr float kLookAhead = 3;  // m: looking at a point ahead rounds the turns at the waypoints
  const engine::Vec3 here = at(pathPosition), ahead = at(pathPosition + kLookAhead);
  engine::Transform& t = transform();
  t.SetPosition(here);
  if (glm::distance(here, ahead) > 1e-3f) t.SetRotation(engine::LookRotation(glm::normalize(ahead - here)));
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
  type.Field("waypoints", &DollyCameraPathFollow::waypoints);
}

ENGINE_REGISTER_TYPE(AIBrakeZone) { type.Field("targetSpeed", &AIBrakeZone::targetSpeed); }
ENGINE_REGISTER_TYPE(DriveWaypoint) { type.Field("targetSpeed", &DriveWaypoint::targetSpeed); }

}  // namespace parkwell

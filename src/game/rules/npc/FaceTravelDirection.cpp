// Heading follows the direction of travel, turning about the upright axis only.
#include "game/rules/npc/FaceTravelDirection.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace parkwell {

namespace {
// Below this much movement in a frame the object counts as standing: its heading stays as it is.
constexpr float kStandingStill = 1e-4f;
}  // namespace

void FaceTravelDirection::Start() { last_ = transform().position(); }

void FaceTravelDirection::LateUpdate() {
  const engine::Vec3 now = transform().position();
  const engine::Vec3 moved(now.x - last_.x, 0, now.z - last_.z);
  last_ = now;
  if (glm::length(moved) < kStandingStill) return;
  const float wanted = glm::degrees(std::atan2(moved.x, moved.z));
  const engine::Vec3 forward = transform().forward();
  const float current = glm::degrees(std::atan2(forward.x, forward.z));
  float turn = std::remainder(wanted - current, 360.0f);
  const float most = turnSpeed * time().deltaTime;
  if (std::abs(turn) > most) turn = turn > 0 ? most : -most;
  transform().SetRotation(engine::EulerToQuat({0, current + turn, 0}));
}

ENGINE_REGISTER_TYPE(FaceTravelDirection) { type.Field("turnSpeed", &FaceTravelDirection::turnSpeed); }

}  // namespace parkwell

#include "game/vehicle/CameraClearance.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace parkwell {

void CameraClearance::Awake() { restLocal_ = transform().localPosition(); }

void CameraClearance::LateUpdate() {
  engine::Transform& self = transform();
  engine::Transform* parent = self.parent();
  auto* physics = world().GetSystem<engine::PhysicsSystem>();
  if (!subject || !parent || !physics) return;
  const engine::Transform& car = subject->transform();
  const engine::Vec3 pivot = car.TransformPoint(lookAt);
  const engine::Vec3 wanted = parent->TransformPoint(restLocal_);
  const engine::Vec3 toCamera = wanted - pivot;
  const float full = glm::length(toCamera);
  if (full < 1e-3f) return;
  const engine::Vec3 dir = toCamera / full;
  float reach = full;
  for (const engine::RaycastHit& hit : physics->RaycastAll(pivot, dir, full + margin, engine::kDefaultRaycastLayers,
                                                           engine::QueryTriggers::Ignore)) {
    if (!hit.transform || hit.transform == &car || hit.transform->IsChildOf(car)) continue;
    reach = std::max(std::min(full, hit.distance - margin), std::min(minDistance, full));
    break;  // nearest first
  }
  self.SetPosition(pivot + dir * reach);
}

ENGINE_REGISTER_TYPE(CameraClearance) {
  type.Field("subject", &CameraClearance::subject);
  type.Field("lookAt", &CameraClearance::lookAt);
  type.Field("margin", &CameraClearance::margin);
  type.Field("minDistance", &CameraClearance::minDistance);
}

}  // namespace parkwell

// Sphere shapes and their scene-file fields.
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/core/Reflection.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale, bool) const {
  const Vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 0.001f));
}

ENGINE_REGISTER_TYPE(SphereCollider) {
  type.Field("enabled", &SphereCollider::enabled);
  type.Field("isTrigger", &SphereCollider::isTrigger);
  type.Field("friction", &SphereCollider::friction);
  type.Field("bounciness", &SphereCollider::bounciness);
  type.Field("center", &SphereCollider::center);
  type.Field("radius", &SphereCollider::radius);
}

}  // namespace engine

// Sphere shapes and their scene-file fields.
#include "engine/physics/SphereCollider.h"
#include "engine/physics/ColliderRegistration.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>


namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vec3& scale, bool) const {
  // The absolute value keeps a mirrored object from giving a negative radius, and the floor keeps
  // the sphere from vanishing. Radius 0.5 under scale (1, -3, 2) becomes 1.5.
  const Vec3 s = glm::abs(scale);
  return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), 0.001f));
}

ENGINE_REGISTER_TYPE(SphereCollider) {
  ColliderFields(type);
  SettingField(type, "center", &SphereCollider::center);
  SettingField(type, "radius", &SphereCollider::radius);
}

}  // namespace engine

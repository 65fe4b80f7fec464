// Capsule shapes and their scene-file fields.
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderRegistration.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>


namespace engine {

// Turns the capsule's settings into a Bullet shape at the object's scale, and registers those
// settings as scene-file fields whose writes are counted.
std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vec3& scale, bool) const {
  const Vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction.get(), 0, 2);
  const float along = s[axis];
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = std::max(radius * across, 0.001f);
  // Bullet takes the length between the cap centres: height 2 and radius 0.5 at scale 1 give 1. A
  // capsule shorter than its two caps gets 0 and becomes a sphere.
  const float cylinder = std::max(height * along - 2 * r, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

ENGINE_REGISTER_TYPE(CapsuleCollider) {
  ColliderFields(type);
  SettingField(type, "center", &CapsuleCollider::center);
  SettingField(type, "radius", &CapsuleCollider::radius);
  SettingField(type, "height", &CapsuleCollider::height);
  SettingField(type, "direction", &CapsuleCollider::direction);
}

}  // namespace engine

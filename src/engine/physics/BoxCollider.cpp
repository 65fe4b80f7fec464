// Box shapes and their scene-file fields.
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/Reflection.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale) const {
  const Vec3 half = glm::abs(size * scale) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Thin boxes (floors, walls) need a margin that fits inside them.
  const float smallest = std::min({half.x, half.y, half.z});
  if (smallest < 0.04f) shape->setMargin(std::max(smallest * 0.5f, 0.001f));
  return shape;
}

ENGINE_REGISTER_TYPE(BoxCollider) {
  type.Field("enabled", &BoxCollider::enabled);
  type.Field("isTrigger", &BoxCollider::isTrigger);
  type.Field("friction", &BoxCollider::friction);
  type.Field("bounciness", &BoxCollider::bounciness);
  type.Field("center", &BoxCollider::center);
  type.Field("size", &BoxCollider::size);
}

}  // namespace engine

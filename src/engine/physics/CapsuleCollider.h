// A capsule collider: `height` is the whole length including both caps, along the axis `direction`
// (0 = x, 1 = y, 2 = z).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  ColliderSetting<Vec3> center = Vec3(0, 0, 0);
  ColliderSetting<float> radius = 0.5f;
  ColliderSetting<float> height = 2.0f;
  ColliderSetting<int> direction = 1;

  ShapeKey shapeKey() const override {
    const Vec3& c = center;
    return {c.x, c.y, c.z, radius, height, static_cast<float>(direction.get()), 0, 0};
  }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  Vec3 shapeOffset() const override { return center; }
};

}  // namespace engine

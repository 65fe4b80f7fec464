// A capsule collider: `height` is the whole length including both caps, along the axis `direction`
// (0 = x, 1 = y, 2 = z).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  ShapeKey shapeKey() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0};
  }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  Vec3 shapeOffset() const override { return center; }
};

}  // namespace engine

// A sphere collider of `radius` around `center`; a non-uniform scale uses its largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  ColliderSetting<Vec3> center = Vec3(0, 0, 0);
  ColliderSetting<float> radius = 0.5f;

  ShapeKey shapeKey() const override {
    const Vec3& c = center;
    return {c.x, c.y, c.z, radius, 0, 0, 0, 0};
  }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  Vec3 shapeOffset() const override { return center; }
};

}  // namespace engine

// A sphere collider of `radius` around `center`; a non-uniform scale uses its largest axis.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;

  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  Vec3 shapeOffset() const override { return center; }
};

}  // namespace engine

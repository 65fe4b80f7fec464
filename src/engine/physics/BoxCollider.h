// A box collider: `size` in the object's local units around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  // Standing boxes with a half extent above this are built as triangles (see BuildShape).
  static constexpr float kLargeHalfExtent = 400;

  ShapeKey shapeKey() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  Vec3 shapeOffset() const override { return center; }
};

}  // namespace engine

// A box collider: `size` in the object's local units around `center`.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  ColliderSetting<Vec3> center = Vec3(0, 0, 0);
  ColliderSetting<Vec3> size = Vec3(1, 1, 1);

  // Standing boxes with a half extent above this are built as triangles (see BuildShape).
  static constexpr float kLargeHalfExtent = 400;

  ShapeKey shapeKey() const override {
    const Vec3& c = center;
    const Vec3& s = size;
    return {c.x, c.y, c.z, s.x, s.y, s.z, 0, 0};
  }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  Vec3 shapeOffset() const override { return center; }
};

}  // namespace engine

// Box shapes and their scene-file fields.
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/TriangleMesh.h"
#include "engine/physics/ColliderRegistration.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vec3& scale, bool moving) const {
  const Vec3 half = glm::abs(size.get() * scale) * 0.5f;
  // Bullet's ray and contact tests lose precision on convex shapes hundreds of metres wide (a ground slab):
  // a standing box that big becomes its twelve triangles, which are exact at any size.
  if (!moving && std::max({half.x, half.y, half.z}) > kLargeHalfExtent) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    // Two triangles per face, wound to face outwards.
    const std::vector<std::uint32_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                              2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return BuildTriangleMesh(corners, faces, Vec3(1));
  }
  auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Thin boxes (floors, walls) need a margin that fits inside them.
  const float smallest = std::min({half.x, half.y, half.z});
  if (smallest < 0.04f) shape->setMargin(std::max(smallest * 0.5f, 0.001f));
  return shape;
}

ENGINE_REGISTER_TYPE(BoxCollider) {
  ColliderFields(type);
  SettingField(type, "center", &BoxCollider::center);
  SettingField(type, "size", &BoxCollider::size);
}

}  // namespace engine

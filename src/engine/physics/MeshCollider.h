// A mesh collider: a static triangle mesh (roads, ramps, buildings) or, with `convex`, the convex hull of the
// points, which may also move with a rigid body. The mesh is given in code as vertex and index arrays until
// meshes come from the render module.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  ColliderSetting<bool> convex = false;

  // Three indices per triangle; ignored for a convex hull, which uses every vertex.
  void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  ShapeKey shapeKey() const override { return {static_cast<float>(version_), convex ? 1.0f : 0.0f, 0, 0, 0, 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale, bool moving) const override;
  bool canBeDynamic() const override { return convex; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<std::uint32_t> indices_;
  int version_ = 0;
};

}  // namespace engine

// Triangle-mesh and convex-hull shapes built from the collider's arrays.
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/physics/ColliderRegistration.h"

namespace engine {

namespace {

// Bullet's triangle mesh shape only points at its triangle arrays; this one keeps them alive with it.
class OwnedTriangleMesh final : public btBvhTriangleMeshShape {
 public:
  // The base class is initialised before the members, so it gets the raw pointer while `arrays`
  // still holds it. Moving the vectors hands over their heap buffers, so the addresses already
  // stored in `arrays` stay valid.
  OwnedTriangleMesh(std::unique_ptr<btTriangleIndexVertexArray> arrays, std::vector<float> points,
                    std::vector<int> triangles)
      : btBvhTriangleMeshShape(arrays.get(), true), arrays_(std::move(arrays)), points_(std::move(points)),
        triangles_(std::move(triangles)) {}

 private:
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::vector<float> points_;
  std::vector<int> triangles_;
};

}  // namespace

std::unique_ptr<btCollisionShape> BuildTriangleMesh(const std::vector<Vec3>& vertices,
                                                    const std::vector<std::uint32_t>& indices, const Vec3& scale) {
  std::vector<float> points;
  points.reserve(vertices.size() * 3);
  for (const Vec3& v : vertices) {
    // The scale is baked into the points and the shape itself carries none, so a new scale needs a
    // new shape.
    const Vec3 p = v * scale;
    points.insert(points.end(), {p.x, p.y, p.z});
  }
  std::vector<int> triangles;
  triangles.reserve(indices.size());
  // One or two indices left at the end make no triangle: with 7 indices, i takes 0 and 3, and at 6
  // the test 8 < 7 ends the loop.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) {
      log::Error("mesh collider: triangle {} points past the {} vertices; skipped", i / 3, vertices.size());
      continue;
    }
    triangles.insert(triangles.end(), {static_cast<int>(indices[i]), static_cast<int>(indices[i + 1]),
                                       static_cast<int>(indices[i + 2])});
  }
  if (triangles.empty()) return std::make_unique<btEmptyShape>();
  // Both strides are 12 bytes, three ints or three floats. Bullet keeps these addresses, so
  // neither vector may grow from here on.
  auto arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangles.size() / 3), triangles.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(vertices.size()), points.data(), 3 * static_cast<int>(sizeof(float)));
  return std::make_unique<OwnedTriangleMesh>(std::move(arrays), std::move(points), std::move(triangles));
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // The counter is part of shapeKey(), so the next sync finds a key other than the built one and
  // makes a new shape.
  ++version_;
  SettingsChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale, bool) const {
  if (vertices_.empty()) return std::make_unique<btEmptyShape>();
  if (!convex) return BuildTriangleMesh(vertices_, indices_, scale);
  auto hull = std::make_unique<btConvexHullShape>();
  // `false` puts off the bounds update at each point; recalcLocalAabb does it once for all of
  // them.
  for (const Vec3& v : vertices_) hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
  hull->recalcLocalAabb();
  hull->optimizeConvexHull();
  return hull;
}

ENGINE_REGISTER_TYPE(MeshCollider) {
  ColliderFields(type);
  SettingField(type, "convex", &MeshCollider::convex);
}

}  // namespace engine

// Axis-aligned boxes and view frustums: what culling and shadow fitting are computed with.
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine {

struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool empty() const { return max.x < min.x; }
  void Encapsulate(const Vec3& p);
  void Encapsulate(const Aabb& other);
  // The box around this one after an affine transform.
  Aabb Transformed(const Mat4& m) const;
  static Aabb Empty();
};

struct Plane {
  Vec3 normal{0, 1, 0};
  float d = 0;  // points p with dot(normal, p) + d >= 0 are inside
  float Distance(const Vec3& p) const { return glm::dot(normal, p) + d; }
};

class Frustum {
 public:
  Frustum() = default;
  // The six planes of a view-projection matrix with OpenGL clip depth (-w..w).
  explicit Frustum(const Mat4& viewProjection);

  bool Intersects(const Aabb& box) const;
  bool Intersects(const Vec3& center, float radius) const;
  const std::array<Plane, 6>& planes() const { return planes_; }

 private:
  std::array<Plane, 6> planes_{};
};

}  // namespace engine

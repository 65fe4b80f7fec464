// Box growth, box transforms and frustum plane extraction (Gribb and Hartmann's method).
#include "engine/render/Bounds.h"

#include <cmath>
#include <limits>

namespace engine {

Aabb Aabb::Empty() {
  const float inf = std::numeric_limits<float>::infinity();
  return {{inf, inf, inf}, {-inf, -inf, -inf}};
}

void Aabb::Encapsulate(const Vec3& p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Aabb::Encapsulate(const Aabb& other) {
  if (other.empty()) return;
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

Aabb Aabb::Transformed(const Mat4& m) const {
  if (empty()) return *this;
  // Arvo's method: the new extents are the absolute matrix times the old extents.
  const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
  const Vec3 e = extents();
  Vec3 ne{0, 0, 0};
  for (int col = 0; col < 3; ++col) {
    ne += glm::abs(Vec3(m[col])) * e[col];
  }
  return {c - ne, c + ne};
}

Frustum::Frustum(const Mat4& vp) {
  // Rows of the matrix (glm stores columns).
  auto row = [&](int r) { return Vec4(vp[0][r], vp[1][r], vp[2][r], vp[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) {
    const Vec3 n(raw[i]);
    const float len = glm::length(n);
    planes_[i] = {n / len, raw[i].w / len};
  }
}

bool Frustum::Intersects(const Aabb& box) const {
  if (box.empty()) return false;
  const Vec3 c = box.center();
  const Vec3 e = box.extents();
  for (const Plane& p : planes_) {
    const float r = glm::dot(glm::abs(p.normal), e);
    if (p.Distance(c) < -r) return false;
  }
  return true;
}

bool Frustum::Intersects(const Vec3& center, float radius) const {
  for (const Plane& p : planes_) {
    if (p.Distance(center) < -radius) return false;
  }
  return true;
}

}  // namespace engine

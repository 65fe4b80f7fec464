// Rectangles and 2D affine maps for the UI.
#include "engine/ui/UiMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Does the rectangle and matrix arithmetic used to place, measure and clip elements, with matrices
// holding the mapped axes in columns 0 and 1.
UiRect UiRect::Intersect(const UiRect& o) const {
  UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
  // Disjoint rects would leave max below min: 0..10 with 20..30 becomes 20..20, which is empty,
  // not inverted.
  r.max = glm::max(r.max, r.min);
  return r;
}

Affine2 Translation(Vec2 t) {
  Affine2 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

Affine2 RotationScale(float degrees, Vec2 scale) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  Affine2 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  return m;
}

// The determinant is the area factor, so scales 2 and 8 give 4.
float PixelScale(const Affine2& m) { return std::sqrt(std::abs(Determinant(m))); }

UiRect TransformBounds(const Affine2& m, const UiRect& local) {
  const Vec2 corners[4] = {Apply(m, local.min), Apply(m, {local.max.x, local.min.y}), Apply(m, local.max),
                           Apply(m, {local.min.x, local.max.y})};
  UiRect r{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    r.min = glm::min(r.min, c);
    r.max = glm::max(r.max, c);
  }
  return r;
}

bool IsAxisAligned(const Affine2& m) {
  constexpr float kEps = 1e-4f;
  // The second test accepts quarter turns, where x and y swap.
  return (std::abs(m[0][1]) < kEps && std::abs(m[1][0]) < kEps) ||
         (std::abs(m[0][0]) < kEps && std::abs(m[1][1]) < kEps);
}

}  // namespace engine

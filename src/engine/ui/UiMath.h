// Plane geometry for the UI: axis-aligned rectangles and the 2D affine maps that place a rect-transformed
// element on the screen (y up in canvas units, window pixels with y down at the end of the chain).
#pragma once

#include "engine/core/Math.h"

#include <glm/glm.hpp>

namespace engine {

struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The point at normalised position `t` (0,0 = min corner, 1,1 = max corner).
  Vec2 At(Vec2 t) const { return min + (max - min) * t; }
  UiRect Intersect(const UiRect& o) const;
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

// x' = m * (x, y, 1); column 2 is the translation.
using Affine2 = glm::mat3;

inline Vec2 Apply(const Affine2& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1.0f)); }
inline Vec2 ApplyVector(const Affine2& m, Vec2 v) { return Vec2(m * glm::vec3(v, 0.0f)); }
Affine2 Translation(Vec2 t);
Affine2 RotationScale(float degrees, Vec2 scale);
// Negative when the map mirrors (an odd number of negative scales along the chain).
inline float Determinant(const Affine2& m) { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }
// How many screen pixels one unit becomes (the geometric mean of the two axes).
float PixelScale(const Affine2& m);
// The screen-space bounds of a local rect under `m`.
UiRect TransformBounds(const Affine2& m, const UiRect& local);
// True when `m` keeps rectangles axis-aligned (no rotation other than flips), so clipping can work on bounds.
bool IsAxisAligned(const Affine2& m);

}  // namespace engine

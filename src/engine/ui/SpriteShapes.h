// Signed distance functions for drawing the built-in sprites: negative inside a shape, in the sprite's own
// coordinates (y up). A painter turns them into anti-aliased layers.
#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine::sdf {

float Circle(Vec2 p, Vec2 center, float radius);
float Box(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius = 0);
float Segment(Vec2 p, Vec2 a, Vec2 b, float radius);
float Polygon(Vec2 p, const std::vector<Vec2>& points);
float Ring(Vec2 p, Vec2 center, float radius, float halfThickness);
float Heart(Vec2 p);  // a heart about 2 units tall centred on the origin
// A regular star with `points` tips between radii `inner` and `outer`.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points, float rotationDegrees = 90);
Vec2 Rotate(Vec2 p, float degrees);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

// Accumulates layers for one pixel, front layers last ("over" compositing in premultiplied alpha).
class Painter {
 public:
  explicit Painter(float pixel) : pixel_(pixel) {}
  // Covers where `distance` < 0 with an edge one pixel wide.
  void Fill(float distance, Color color);
  // Punches out (makes transparent) where `distance` < 0.
  void Erase(float distance);
  Color Result() const;

 private:
  float Coverage(float distance) const;
  float pixel_;
  Vec4 acc_{0, 0, 0, 0};
  Vec3 firstColor_{1, 1, 1};
  bool any_ = false;
};

}  // namespace engine::sdf

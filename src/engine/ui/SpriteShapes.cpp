// Distance functions and the per-pixel painter for the built-in sprites.
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::sdf {

// Describes shapes as signed distances and turns those distances into one blended pixel. The shape
// functions take a sample point and return its distance to the edge, negative inside. Painter
// converts that into coverage and stacks the layers in call order, and Result reads out the final
// colour.
float Circle(Vec2 p, Vec2 center, float radius) { return glm::length(p - center) - radius; }

float Box(Vec2 p, Vec2 center, Vec2 halfSize, float cornerRadius) {
  const Vec2 q = glm::abs(p - center) - halfSize + Vec2(cornerRadius);
  // The first term measures outside the shape and the second inside; at least one of them is zero.
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  // The lower limit keeps a zero-length segment from dividing by zero; it then acts as a circle
  // around a.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-12f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - radius;
}

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Each edge crossed by a ray to the right flips the sign, so winding does not matter and
    // concave outlines work. The half-open test counts a shared corner once.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Ring(Vec2 p, Vec2 center, float radius, float halfThickness) {
  return std::abs(Circle(p, center, radius)) - halfThickness;
}

float Heart(Vec2 p) {
  // Two circles and a rotated square make the classic heart.
  const Vec2 q = Rotate(p - Vec2(0, -0.15f), 45);
  const float square = Box(q, {0, 0}, {0.55f, 0.55f}, 0.08f);
  const float left = Circle(p, {-0.39f, 0.24f}, 0.55f);
  const float right = Circle(p, {0.39f, 0.24f}, 0.55f);
  return Union(square, Union(left, right));
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points, float rotationDegrees) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = glm::radians(rotationDegrees) + static_cast<float>(i) * glm::pi<float>() / points;
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(center + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

Vec2 Rotate(Vec2 p, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Coverage is 0.5 on the edge itself and reaches 0 half a pixel outside.
float Painter::Coverage(float distance) const { return std::clamp(0.5f - distance / pixel_, 0.0f, 1.0f); }

void Painter::Fill(float distance, Color color) {
  if (!any_) {
    // Taken even when this pixel lies outside the shape, since Result needs a colour for empty
    // pixels.
    firstColor_ = {color.r, color.g, color.b};
    any_ = true;
  }
  const float a = Coverage(distance) * color.a;
  if (a <= 0) return;
  // Two opaque layers at half coverage give an alpha of 0.5 + 0.5 * 0.5 = 0.75.
  acc_ = Vec4(color.r * a, color.g * a, color.b * a, a) + acc_ * (1 - a);
}

void Painter::Erase(float distance) { acc_ *= 1 - Coverage(distance); }

Color Painter::Result() const {
  // Fully transparent pixels keep the shape's colour, so filtering at the edges does not darken it.
  if (acc_.a < 1e-4f) return {firstColor_.r, firstColor_.g, firstColor_.b, 0};
  return {acc_.r / acc_.a, acc_.g / acc_.a, acc_.b / acc_.a, acc_.a};
}

}  // namespace engine::sdf

// Ribbon and billboard construction.
#include "engine/render/DynamicGeometry.h"

#include <cmath>

namespace engine {

// Appends camera-facing triangles to the shared vertex and index lists, so that many ribbons and
// billboards can go out in one draw. Each shape takes the current vertex count as its base and
// offsets its indices by it, so both lists must be cleared together. Ribbons turn towards the
// camera position at each point, while billboards lie in the plane of the view's right and up
// axes.
void DynamicGeometry::AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                                const std::vector<Vec4>& colors, const Vec3& cameraPosition, bool loop) {
  const std::size_t n = points.size();
  if (n < 2) return;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  float u = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 prev = (i > 0) ? points[i - 1] : (loop ? points[n - 1] : points[i]);
    const Vec3 next = (i + 1 < n) ? points[i + 1] : (loop ? points[0] : points[i]);
    Vec3 along = next - prev;
    // Coinciding neighbours give no direction, and a camera in line with the strip gives no cross
    // product; the fallbacks keep normalize from dividing by zero.
    if (glm::dot(along, along) < 1e-12f) along = Vec3(1, 0, 0);
    const Vec3 toCamera = cameraPosition - points[i];
    Vec3 side = glm::cross(along, toCamera);
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, Vec3(0, 1, 0));
    if (glm::dot(side, side) < 1e-12f) side = Vec3(1, 0, 0);
    side = glm::normalize(side) * (widths[i] * 0.5f);
    if (i > 0) u += glm::length(points[i] - points[i - 1]);
    vertices.push_back({points[i] - side, {u, 0}, colors[i]});
    vertices.push_back({points[i] + side, {u, 1}, colors[i]});
  }
  const std::size_t segments = loop ? n : n - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    const auto a = base + static_cast<std::uint32_t>(s * 2);
    // The modulo closes a loop: with 4 points, segment 3 joins the pair at vertex 6 to the pair at
    // vertex 0.
    const auto b = base + static_cast<std::uint32_t>(((s + 1) % n) * 2);
    indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
}

void DynamicGeometry::AddBillboard(const Vec3& center, float size, float angle, const Vec4& color,
                                   const ViewFrame& view) {
  const float h = size * 0.5f;
  const float c = std::cos(angle) * h, s = std::sin(angle) * h;
  const Vec3 r = view.right * c + view.up * s;
  const Vec3 u = view.up * c - view.right * s;
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({center - r - u, {0, 0}, color});
  vertices.push_back({center + r - u, {1, 0}, color});
  vertices.push_back({center + r + u, {1, 1}, color});
  vertices.push_back({center - r + u, {0, 1}, color});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace engine

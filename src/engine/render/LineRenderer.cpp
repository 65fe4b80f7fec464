// Line strips.
#include "engine/render/LineRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// Registers the line's fields for reflection and turns its point list into a ribbon. Build brings
// the points to world space, blends width and colour from start to end, and hands three arrays of
// equal length to the geometry buffer. The setters only change stored points, which the next Build
// reads.
ENGINE_REGISTER_TYPE(LineRenderer) {
  type.Field("positions", &LineRenderer::positions);
  type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  type.Field("loop", &LineRenderer::loop);
  type.Field("startWidth", &LineRenderer::startWidth);
  type.Field("endWidth", &LineRenderer::endWidth);
  type.Field("startColor", &LineRenderer::startColor);
  type.Field("endColor", &LineRenderer::endColor);
  type.Field("material", &LineRenderer::material);
  type.Method("SetPositionCount", &LineRenderer::SetPositionCount);
}

// An index outside the list is ignored and the list does not grow, so call SetPositionCount first.
void LineRenderer::SetPosition(int index, const Vec3& p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index >= 0 && index < positionCount()) return positions[static_cast<std::size_t>(index)];
  return {0, 0, 0};
}

void LineRenderer::Build(const Vec3& cameraPosition, DynamicGeometry& out) const {
  const std::size_t n = positions.size();
  // A single point spans no segment, and n - 1 below would be zero as a divisor.
  if (n < 2) return;
  std::vector<Vec3> points(n);
  std::vector<float> widths(n);
  std::vector<Vec4> colors(n);
  const Mat4 toWorld = useWorldSpace ? Mat4(1) : transform().localToWorldMatrix();
  for (std::size_t i = 0; i < n; ++i) {
    // Blends by index, not by distance: of 5 points the third gets 2 / 4 = 0.5 however they are
    // spaced.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    points[i] = useWorldSpace ? positions[i] : Vec3(toWorld * Vec4(positions[i], 1));
    widths[i] = startWidth + (endWidth - startWidth) * t;
    colors[i] = Lerp(startColor, endColor, t).ToVec4();
  }
  out.AddRibbon(points, widths, colors, cameraPosition, loop);
}

}  // namespace engine

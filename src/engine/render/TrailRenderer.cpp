// Trail points and their ribbon.
#include "engine/render/TrailRenderer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

// Records where an object has been as a queue of timed points and turns that queue into ribbon
// geometry. Simulate drops expired points from the front, adds new ones at the back and stores the
// current time; Build ages the points against that stored time, so Simulate has to run first in a
// frame.
ENGINE_REGISTER_TYPE(TrailRenderer) {
  type.Field("time", &TrailRenderer::time);
  type.Field("startWidth", &TrailRenderer::startWidth);
  type.Field("endWidth", &TrailRenderer::endWidth);
  type.Field("startColor", &TrailRenderer::startColor);
  type.Field("endColor", &TrailRenderer::endColor);
  type.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
  type.Field("emitting", &TrailRenderer::emitting);
  type.Field("material", &TrailRenderer::material);
  type.Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Simulate(double now) {
  now_ = now;
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  // Expiry above runs before this test, so an existing trail still dies away once emission is off.
  if (!emitting) return;
  const Vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
    points_.push_back({p, now});
  } else if (points_.size() >= 2) {
    points_.back().position = p;  // the head follows the object between drops
  }
}

void TrailRenderer::Build(const Vec3& cameraPosition, DynamicGeometry& out) const {
  // A ribbon needs two points, and the time test guards the division below.
  if (points_.size() < 2 || time <= 0) return;
  std::vector<Vec3> points;
  std::vector<float> widths;
  std::vector<Vec4> colors;
  for (const Point& p : points_) {
    // 0 at the head (newest), 1 at the tail end of its life.
    const float age = std::min(1.0f, static_cast<float>((now_ - p.born) / time));
    points.push_back(p.position);
    // With widths 0.3 to 0 and age 0.25 this gives 0.3 - 0.3 * 0.25 = 0.225.
    widths.push_back(startWidth + (endWidth - startWidth) * age);
    colors.push_back(Lerp(startColor, endColor, age).ToVec4());
  }
  out.AddRibbon(points, widths, colors, cameraPosition, false);
}

}  // namespace engine

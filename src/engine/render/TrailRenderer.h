// A trail behind a moving object (tyre marks, light streaks): it drops a point whenever the object has moved far
// enough and lets each fade out over `time` seconds.
#pragma once

#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

#include <deque>

namespace engine {

class TrailRenderer final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::TrailRenderer; }

  float time = 1;
  float startWidth = 0.3f;
  float endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;
  MaterialPtr material;

  void Clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }

  // Ages points and adds one at the object's position; the render system calls it once per frame.
  void Simulate(double now);
  void Build(const Vec3& cameraPosition, DynamicGeometry& out) const;

 private:
  struct Point {
    Vec3 position;
    double born;
  };
  std::deque<Point> points_;
  double now_ = 0;
};

}  // namespace engine

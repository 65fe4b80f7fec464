// A line through a list of points, drawn as a camera-facing strip (guide paths, aiming lines, debug lines).
#pragma once

#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

#include <vector>

namespace engine {

class LineRenderer final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::LineRenderer; }

  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are in the object's local space
  bool loop = false;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  MaterialPtr material;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
  void SetPosition(int index, const Vec3& p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
  void SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
  }
  void SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
  }

  void Build(const Vec3& cameraPosition, DynamicGeometry& out) const;
};

}  // namespace engine

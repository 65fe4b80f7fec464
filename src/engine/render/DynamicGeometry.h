// Geometry rebuilt every frame for the camera that looks at it: camera-facing ribbons (lines and trails) and
// billboards (particles and glows).
#pragma once

#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine {

struct ViewFrame {
  Vec3 position{0, 0, 0};
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};
};

struct DynamicGeometry {
  std::vector<DynamicVertex> vertices;
  std::vector<std::uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }

  // A strip through `points`, `widths[i]` wide, turned to face the camera; u runs along the strip.
  void AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths, const std::vector<Vec4>& colors,
                 const Vec3& cameraPosition, bool loop);
  // A square of `size` facing the camera, rotated by `angle` radians in the view plane.
  void AddBillboard(const Vec3& center, float size, float angle, const Vec4& color, const ViewFrame& view);
};

}  // namespace engine

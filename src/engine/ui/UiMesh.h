// The vertices a graphic makes for one frame, in its local space (canvas units, y up). The UI system maps them to
// window pixels, applies group alpha and clipping, and batches them by texture.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct UiVertex {
  Vec2 position{0, 0};
  Vec2 uv{0, 0};  // texture space, v down (row 0 of the image at v = 0)
  Color color;
};

class UiMesh {
 public:
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // An axis-aligned quad; uvMin is the texture point at the rect's top left corner.
  void AddQuad(Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color);
  // Four corners in order around the quad.
  void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
};

}  // namespace engine

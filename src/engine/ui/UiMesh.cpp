// Building UI geometry.
#include "engine/ui/UiMesh.h"

namespace engine {

// Appends quads and triangles to the shared lists, basing new indices on the vertex count before
// the append so that earlier geometry stays valid.
void UiMesh::AddQuad(Vec2 min, Vec2 max, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) {
  // Local y points up but v points down, so max.y pairs with uvTopLeft.y.
  AddQuad({{min.x, max.y}, uvTopLeft, color}, {{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}, color},
          {{max.x, min.y}, uvBottomRight, color}, {{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}, color});
}

void UiMesh::AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  vertices.push_back(d);
  // Splits along the a-c diagonal: with 4 vertices present, it adds 4,5,6 and 4,6,7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

}  // namespace engine

// Drawing the canvases: each graphic's geometry mapped to window pixels, faded by its groups, clipped by its masks
// and batched by texture in drawing order.
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {

DynamicVertex Lerp(const DynamicVertex& a, const DynamicVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t};
}

// Sutherland-Hodgman against one side of the clip rect: keeps points with sign * (p[axis] - limit) >= 0.
void ClipAgainst(std::vector<DynamicVertex>& poly, int axis, float limit, float sign) {
  std::vector<DynamicVertex> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const DynamicVertex& a = poly[i];
    const DynamicVertex& b = poly[(i + 1) % poly.size()];
    const float da = sign * (a.position[axis] - limit), db = sign * (b.position[axis] - limit);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
  }
  poly = std::move(out);
}

void AddClippedTriangle(UiBatch& batch, const DynamicVertex (&tri)[3], const UiRect& clip) {
  std::vector<DynamicVertex> poly(tri, tri + 3);
  ClipAgainst(poly, 0, clip.min.x, 1);
  ClipAgainst(poly, 0, clip.max.x, -1);
  ClipAgainst(poly, 1, clip.min.y, 1);
  ClipAgainst(poly, 1, clip.max.y, -1);
  if (poly.size() < 3) return;
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), poly.begin(), poly.end());
  for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) batch.indices.insert(batch.indices.end(), {base, base + i, base + i + 1});
}

Vec4 Multiply(const Color& a, const Color& b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

}  // namespace

void UiSystem::BuildBatches(std::vector<UiBatch>& out) {
  out.clear();
  std::vector<Element> elements;
  Collect(elements);
  UiMesh mesh;
  for (const Element& e : elements) {
    mesh.Clear();
    Graphic& g = *e.graphic;
    g.Populate(mesh, {e.rect, PixelScale(e.toScreen)});
    for (MeshEffect* effect : g.sceneObject().GetComponents<MeshEffect>()) {
      if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh);
    }
    if (mesh.empty() || e.alpha <= 0) continue;
    const Texture* texture = g.mainTexture();
    if (out.empty() || out.back().texture != texture) out.push_back({texture, {}, {}});
    UiBatch& batch = out.back();
    std::vector<DynamicVertex> mapped;
    mapped.reserve(mesh.vertices.size());
    for (const UiVertex& v : mesh.vertices) {
      mapped.push_back({Vec3(Apply(e.toScreen, v.position), 0), v.uv, Multiply(v.color, g.tint, e.alpha)});
    }
    if (!e.clipped) {
      const auto base = static_cast<std::uint32_t>(batch.vertices.size());
      batch.vertices.insert(batch.vertices.end(), mapped.begin(), mapped.end());
      for (std::uint32_t i : mesh.indices) batch.indices.push_back(base + i);
      continue;
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const DynamicVertex tri[3] = {mapped[mesh.indices[i]], mapped[mesh.indices[i + 1]], mapped[mesh.indices[i + 2]]};
      AddClippedTriangle(batch, tri, e.clip);
    }
  }
  std::erase_if(out, [](const UiBatch& b) { return b.indices.empty(); });
}

void UiSystem::Draw(OverlayContext& context) {
  if (context.backend.isNull()) return;  // headless: nothing to see, and layout needs no geometry
  BuildBatches(batches_);
  for (const UiBatch& b : batches_) context.backend.DrawOverlay(b.vertices, b.indices, b.texture, BlendMode::AlphaBlend);
  lastBatchCount_ = static_cast<int>(batches_.size());
}

}  // namespace engine

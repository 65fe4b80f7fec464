// Drawing the canvases: each graphic's geometry mapped to window pixels, faded by its groups, clipped by its masks
// and batched by texture, keeping the drawing order wherever graphics overlap.
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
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

// A frame of `width` pixels just outside `r`, as four untextured bars.
void AddFrame(UiBatch& batch, const UiRect& r, float gap, float width, Vec4 color) {
  const UiRect outer{r.min - Vec2(gap + width), r.max + Vec2(gap + width)};
  const UiRect inner{r.min - Vec2(gap), r.max + Vec2(gap)};
  const UiRect bars[] = {{outer.min, {outer.max.x, inner.min.y}},
                         {{outer.min.x, inner.max.y}, outer.max},
                         {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
                         {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}};
  for (const UiRect& bar : bars) {
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (Vec2 p : {bar.min, Vec2(bar.max.x, bar.min.y), bar.max, Vec2(bar.min.x, bar.max.y)}) {
      batch.vertices.push_back({Vec3(p, 0), Vec2(0, 0), color});
    }
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

}  // namespace

void UiSystem::BuildBatches(std::vector<UiBatch>& out) {
  out.clear();
  std::vector<Element> elements;
  Collect(elements);
  // The screen bounds of what each batch holds, to know which batches a new graphic may join.
  std::vector<std::vector<UiRect>> covered;
  UiMesh mesh;
  UiBatch scratch;
  for (const Element& e : elements) {
    mesh.Clear();
    Graphic& g = *e.graphic;
    g.Populate(mesh, {e.rect, PixelScale(e.toScreen)});
    for (MeshEffect* effect : g.sceneObject().GetComponents<MeshEffect>()) {
      if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh);
    }
    if (mesh.empty() || e.alpha <= 0) continue;
    scratch.vertices.clear();
    scratch.indices.clear();
    std::vector<DynamicVertex> mapped;
    mapped.reserve(mesh.vertices.size());
    // A mirrored layout (the driving side switched) moves text with its place but never turns it round: its
    // glyphs are mirrored back within their own rect, so a "D" still reads as one.
    const bool unmirror = e.reversed && !g.MirrorsWithLayout();
    const float mirrorX = e.rect.min.x + e.rect.max.x;
    for (const UiVertex& v : mesh.vertices) {
      const Vec2 local = unmirror ? Vec2(mirrorX - v.position.x, v.position.y) : v.position;
      mapped.push_back({Vec3(Apply(e.toScreen, local), 0), v.uv, Multiply(v.color, g.tint, e.alpha)});
    }
    // Wholly see-through (a hit area, a faded panel): it would change no pixel, but the rasteriser would still
    // cover it. It is still hit-tested as before.
    constexpr float kInvisible = 0.5f / 255;
    if (std::all_of(mapped.begin(), mapped.end(), [](const DynamicVertex& v) { return v.color.a < kInvisible; })) {
      continue;
    }
    if (!e.clipped) {
      scratch.vertices = std::move(mapped);
      scratch.indices = mesh.indices;
    } else {
      for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const DynamicVertex tri[3] = {mapped[mesh.indices[i]], mapped[mesh.indices[i + 1]], mapped[mesh.indices[i + 2]]};
        AddClippedTriangle(scratch, tri, e.clip);
      }
    }
    if (scratch.indices.empty()) continue;
    UiRect bounds{Vec2(scratch.vertices[0].position), Vec2(scratch.vertices[0].position)};
    for (const DynamicVertex& v : scratch.vertices) {
      bounds.min = glm::min(bounds.min, Vec2(v.position));
      bounds.max = glm::max(bounds.max, Vec2(v.position));
    }
    // Join the latest batch of the same texture unless something drawn after it lies under this graphic:
    // then the order on screen would change.
    const Texture* texture = g.mainTexture();
    std::size_t target = out.size();
    for (std::size_t b = out.size(); b-- > 0;) {
      if (out[b].texture == texture) {
        target = b;
        break;
      }
      const bool overlaps = std::any_of(covered[b].begin(), covered[b].end(), [&](const UiRect& r) {
        return r.min.x < bounds.max.x && bounds.min.x < r.max.x && r.min.y < bounds.max.y && bounds.min.y < r.max.y;
      });
      if (overlaps) break;
    }
    if (target == out.size()) {
      out.push_back({texture, {}, {}});
      covered.emplace_back();
    }
    UiBatch& batch = out[target];
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), scratch.vertices.begin(), scratch.vertices.end());
    for (std::uint32_t i : scratch.indices) batch.indices.push_back(base + i);
    covered[target].push_back(bounds);
  }
  AddFocusRing(out);
}

void UiSystem::AddFocusRing(std::vector<UiBatch>& out) const {
  // The control the keyboard or pad would press gets a bright frame over everything, edged dark so it reads on
  // light and dark buttons alike; a tint alone is lost on some colours.
  const SceneObject* focused = navigationSelected_.get();
  if (!focused || !focused->activeInHierarchy()) return;
  const auto* rt = focused->GetComponent<RectTransform>();
  if (!rt) return;
  const UiRect r = rt->screenRect();
  if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
  UiBatch ring{nullptr, {}, {}};
  AddFrame(ring, r, 3, 9, {0.05f, 0.07f, 0.12f, 0.55f});
  AddFrame(ring, r, 4, 5, {1.0f, 0.84f, 0.18f, 1.0f});
  out.push_back(std::move(ring));
}

void UiSystem::Draw(OverlayContext& context) {
  if (context.backend.isNull()) return;  // headless: nothing to see, and layout needs no geometry
  BuildBatches(batches_);
  for (const UiBatch& b : batches_) context.backend.DrawOverlay(b.vertices, b.indices, b.texture, BlendMode::AlphaBlend);
  lastBatchCount_ = static_cast<int>(batches_.size());
}

}  // namespace engine

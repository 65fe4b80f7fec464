// Shadow and outline effects.
#include "engine/ui/Shadow.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Outline.h"

namespace engine {

// Builds shadows and outlines by rewriting a graphic's mesh as several copies of itself. Both
// ModifyMesh versions save the source, clear the mesh and let AddCopy append the tinted copies
// first and the untouched original last, so that the original draws on top.
ENGINE_REGISTER_TYPE(Shadow) {
  type.Base<MeshEffect>();
  type.Field("effectColor", &Shadow::effectColor);
  type.Field("effectDistance", &Shadow::effectDistance);
  type.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

ENGINE_REGISTER_TYPE(Outline) {
  type.Base<Shadow>();
}

ENGINE_REGISTER_TYPE(MeshEffect) {}

void Shadow::AddCopy(UiMesh& out, const UiMesh& source, Vec2 offset, bool tinted) const {
  // Indices count from the start of their own mesh, so they are shifted by the vertices already
  // present: after a first copy of 4 vertices, index 2 becomes 6.
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  for (UiVertex v : source.vertices) {
    if (tinted) {
      v.position += offset;
      // A graphic at alpha 0.5 with an effect alpha of 0.5 casts a shadow of 0.25, so the shadow
      // fades along with it.
      const float a = useGraphicAlpha ? v.color.a * effectColor.a : effectColor.a;
      v.color = {effectColor.r, effectColor.g, effectColor.b, a};
    }
    out.vertices.push_back(v);
  }
  for (std::uint32_t i : source.indices) out.indices.push_back(base + i);
}

void Shadow::ModifyMesh(UiMesh& mesh) const {
  const UiMesh source = mesh;
  mesh.Clear();
  AddCopy(mesh, source, effectDistance, true);
  AddCopy(mesh, source, {0, 0}, false);
}

void Outline::ModifyMesh(UiMesh& mesh) const {
  const UiMesh source = mesh;
  const Vec2 d = effectDistance;
  mesh.Clear();
  // One copy per diagonal, so with the original the mesh grows to five times its size.
  for (Vec2 offset : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)}) {
    AddCopy(mesh, source, offset, true);
  }
  AddCopy(mesh, source, {0, 0}, false);
}

}  // namespace engine

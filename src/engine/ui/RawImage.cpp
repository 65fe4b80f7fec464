// Raw image geometry.
#include "engine/ui/RawImage.h"

#include "engine/core/Reflection.h"

namespace engine {

ENGINE_REGISTER_TYPE(RawImage) {
  type.Base<Graphic>();
  type.Field("texture", &RawImage::texture);
  type.Field("uvRect", &RawImage::uvRect);
}

void RawImage::Populate(UiMesh& mesh, const GraphicContext& context) {
  // uvRect is given with v up, as render textures store rows bottom first; pixel textures store them top first.
  Vec2 tl{uvRect.x, uvRect.y + uvRect.w}, br{uvRect.x + uvRect.z, uvRect.y};
  if (!texture || !texture->isRenderTarget()) {
    tl.y = 1 - tl.y;
    br.y = 1 - br.y;
  }
  mesh.AddQuad(context.rect.min, context.rect.max, tl, br, color);
}

}  // namespace engine

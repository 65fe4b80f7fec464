// The graphic base.
#include "engine/ui/Graphic.h"

#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// Registers the base fields under their names and gives graphics a default shape, a single quad
// over the whole rect.
ENGINE_REGISTER_TYPE(Graphic) {
  type.Field("color", &Graphic::color);
  type.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// The vertices carry color alone; tint is not applied here.
void Graphic::Populate(UiMesh& mesh, const GraphicContext& context) {
  mesh.AddQuad(context.rect.min, context.rect.max, {0, 0}, {1, 1}, color);
}

}  // namespace engine

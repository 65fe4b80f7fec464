// Glow sprites.
#include "engine/render/LensFlare.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(LensFlare) {
  type.Field("brightness", &LensFlare::brightness);
  type.Field("color", &LensFlare::color);
  type.Field("size", &LensFlare::size);
  type.Field("fadeSpeed", &LensFlare::fadeSpeed);
  type.Field("texture", &LensFlare::texture);
}

void LensFlare::Build(const ViewFrame& view, DynamicGeometry& out) const {
  if (brightness <= 0) return;
  const Vec3 p = transform().position();
  // Pulled a little towards the camera so the glow is not cut by the lamp it sits in.
  const Vec3 toCamera = view.position - p;
  const float distance = glm::length(toCamera);
  const Vec3 shown = distance > 0.5f ? p + toCamera / distance * 0.3f : p;
  const float s = size * std::sqrt(brightness);
  const Vec4 c{color.r, color.g, color.b, std::clamp(brightness, 0.0f, 1.0f) * color.a};
  out.AddBillboard(shown, s, 0, c, view);
}

}  // namespace engine

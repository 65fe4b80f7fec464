// Marks where reflections would come from. The renderer draws nothing for it; levels show and hide probe objects
// with the weather, and its fields are kept for the scenes that set them.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class ReflectionProbe final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::Other; }
  float intensity = 1;
  Vec3 size{10, 10, 10};
};

}  // namespace engine

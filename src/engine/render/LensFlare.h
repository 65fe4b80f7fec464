// A light's glow: an additive sprite that faces the camera, as large and bright as `brightness` says (car lights,
// lamp heads, the sun's glint).
#pragma once

#include "engine/render/DynamicGeometry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class LensFlare final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::LensFlare; }

  float brightness = 1;
  Color color{1, 0.95f, 0.8f, 1};
  float size = 1;  // metres at brightness 1
  float fadeSpeed = 3;
  TexturePtr texture;  // null: the built-in soft glow

  void Build(const ViewFrame& view, DynamicGeometry& out) const;
};

}  // namespace engine

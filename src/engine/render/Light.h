// A light: the directional sun (the one that casts shadows) or a point light such as a street lamp.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public RenderComponent {
 public:
  RenderKind renderKind() const override { return RenderKind::Light; }

  LightType type = LightType::Directional;
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  float range = 10;  // point lights
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 1;
  float shadowNormalBias = 0.4f;
  float shadowBias = 0.05f;

  // The direction the light travels (the object's forward).
  Vec3 direction() const;
};

}  // namespace engine

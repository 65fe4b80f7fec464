// The render components' animatable properties, for clips: material colours ("material.<colour name>" of a
// MeshRenderer, on the renderer's own copy of its material), a camera's field of view, a light's intensity.
#include <string>

#include "engine/anim/AnimatedProperties.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

constexpr std::string_view kMaterialPrefix = "material.";

const bool kRegistered = [] {
  AnimatedProperties::RegisterResolver("MeshRenderer", [](std::string_view property) -> std::optional<AnimatedProperty> {
    if (property.substr(0, kMaterialPrefix.size()) != kMaterialPrefix || property.size() == kMaterialPrefix.size()) {
      return std::nullopt;
    }
    std::string name(property.substr(kMaterialPrefix.size()));
    return AnimatedProperty{4, [name](Component& c, const Vec4& v) {
                              if (MaterialPtr m = static_cast<MeshRenderer&>(c).material()) {
                                m->SetColor(name, Color{v.x, v.y, v.z, v.w});
                              }
                            }};
  });
  AnimatedProperties::RegisterFloat("Camera", "fieldOfView",
                                    [](Component& c, float v) { static_cast<Camera&>(c).fieldOfView = v; });
  AnimatedProperties::RegisterFloat("Light", "intensity",
                                    [](Component& c, float v) { static_cast<Light&>(c).intensity = v; });
  return true;
}();

}  // namespace

}  // namespace engine

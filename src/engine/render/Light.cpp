// Light registration and direction.
#include "engine/render/Light.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

// Gives the two light enums their text names and registers the light's fields with reflection
// under string keys. The direction is no stored field: it comes from the object's transform.
template <>
struct EnumNames<LightType> {
  static constexpr std::pair<const char*, LightType> values[] = {
      {"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}};
};
template <>
struct EnumNames<LightShadows> {
  static constexpr std::pair<const char*, LightShadows> values[] = {
      {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}};
};

ENGINE_REGISTER_TYPE(Light) {
  type.Field("lightType", &Light::type);  // "type" names the component in scene files
  type.Field("color", &Light::color);
  type.Field("intensity", &Light::intensity);
  type.Field("range", &Light::range);
  type.Field("shadows", &Light::shadows);
  type.Field("shadowStrength", &Light::shadowStrength);
  type.Field("shadowNormalBias", &Light::shadowNormalBias);
  type.Field("shadowBias", &Light::shadowBias);
}

// Read from the transform at each call, so turning the object turns the light and there is no copy
// here to refresh. The light's position plays no part.
Vec3 Light::direction() const { return transform().forward(); }

}  // namespace engine

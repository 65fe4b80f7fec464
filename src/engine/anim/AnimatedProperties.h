// The properties a clip may animate on a component, by component type name and property name. Each module fills
// in its own (the UI its rect transforms and images, the effects module material colours), so this module never
// needs to know their types.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Component;

struct AnimatedProperty {
  int channels = 1;  // how many of the value's components are used: 1 for a float, 2 for a Vec2, 4 for a colour
  std::function<void(Component&, const Vec4&)> set;
};

class AnimatedProperties {
 public:
  using Resolver = std::function<std::optional<AnimatedProperty>(std::string_view property)>;

  // Registered once per program, typically from a static initialiser of the module that owns the type.
  static void Register(std::string typeName, std::string property, AnimatedProperty setter);
  static void RegisterFloat(std::string typeName, std::string property, std::function<void(Component&, float)> set);
  // For a family of names, e.g. every "material.<colour name>" of a renderer.
  static void RegisterResolver(std::string typeName, Resolver resolver);

  // Searches the named type, then its registered bases.
  static std::optional<AnimatedProperty> Find(std::string_view typeName, std::string_view property);
};

}  // namespace engine

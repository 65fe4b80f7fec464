// The registry of animatable properties.
#include "engine/anim/AnimatedProperties.h"

#include <map>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

namespace {
// Maps a component type name and a property name to the setter that writes an animated value.
// Registrations fill two tables, one of exact names and one of resolver functions for name
// families. A lookup tries both for the type itself, then repeats that for each registered base.
struct Entries {
  std::map<std::pair<std::string, std::string>, AnimatedProperty, std::less<>> fixed;
  std::map<std::string, std::vector<AnimatedProperties::Resolver>, std::less<>> resolvers;
};
// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
Entries& entries() {
  static Entries e;
  return e;
}

// An exact name beats the resolvers, which are asked in registration order until one answers.
std::optional<AnimatedProperty> FindOwn(std::string_view typeName, std::string_view property) {
  Entries& e = entries();
  if (auto it = e.fixed.find(std::pair<std::string, std::string>(typeName, property)); it != e.fixed.end()) {
    return it->second;
  }
  if (auto it = e.resolvers.find(typeName); it != e.resolvers.end()) {
    for (const auto& resolve : it->second) {
      if (auto found = resolve(property)) return found;
    }
  }
  return std::nullopt;
}
}  // namespace

// Registering the same pair again replaces the earlier setter.
void AnimatedProperties::Register(std::string typeName, std::string property, AnimatedProperty setter) {
  entries().fixed[{std::move(typeName), std::move(property)}] = std::move(setter);
}

void AnimatedProperties::RegisterFloat(std::string typeName, std::string property,
                                       std::function<void(Component&, float)> set) {
  Register(std::move(typeName), std::move(property),
           AnimatedProperty{1, [set = std::move(set)](Component& c, const Vec4& v) { set(c, v.x); }});
}

void AnimatedProperties::RegisterResolver(std::string typeName, Resolver resolver) {
  entries().resolvers[std::move(typeName)].push_back(std::move(resolver));
}

std::optional<AnimatedProperty> AnimatedProperties::Find(std::string_view typeName, std::string_view property) {
  if (auto found = FindOwn(typeName, property)) return found;
  const TypeInfo* type = TypeRegistry::Find(typeName);
  // Walks from the nearest base outwards, so a derived type's entry hides its base's. An
  // unregistered type name has no bases to try.
  for (const TypeInfo* base = type ? type->baseInfo() : nullptr; base; base = base->baseInfo()) {
    if (auto found = FindOwn(base->name, property)) return found;
  }
  return std::nullopt;
}

}  // namespace engine

// Calling event operations by name through the type registry.
#include "engine/anim/AnimationEvents.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// The event's argument in the form the operation takes, or false when they do not fit.
bool ArgumentsFor(const MethodInfo& method, const Value& argument, std::vector<Value>& out) {
  out.clear();
  if (method.args.empty()) return true;
  if (method.args.size() != 1) return false;
  const int* asInt = std::get_if<int>(&argument);
  const float* asFloat = std::get_if<float>(&argument);
  const std::string* asString = std::get_if<std::string>(&argument);
  switch (method.args[0]) {
    case ArgType::Int:
      if (asInt) out.emplace_back(std::in_place_type<int>, *asInt);
      break;
    case ArgType::Float:
      if (asInt) out.emplace_back(std::in_place_type<float>, static_cast<float>(*asInt));
      if (asFloat) out.emplace_back(std::in_place_type<float>, *asFloat);
      break;
    case ArgType::String:
      if (asString) out.emplace_back(std::in_place_type<std::string>, *asString);
      break;
    default: break;
  }
  return !out.empty();
}
}  // namespace

int SendAnimationEvent(SceneObject& target, const AnimationEvent& event) {
  int received = 0;
  std::vector<Value> args;
  // Copy: an operation may add or remove components of the object.
  std::vector<Ref<Component>> components;
  for (const auto& c : target.components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c || !dynamic_cast<Behaviour*>(c)) continue;
    // Components added in code carry no type; the registry knows them by their C++ type.
    const TypeInfo* type = c->typeInfo() ? c->typeInfo() : TypeRegistry::Find(std::type_index(typeid(*c)));
    if (!type) continue;
    const TypeInfo* owner = nullptr;
    const MethodInfo* method = type->FindMethod(event.function, &owner);
    if (!method) continue;
    if (!ArgumentsFor(*method, event.argument, args)) {
      log::Warn("animation event {} on {}: {}.{} takes other arguments", event.function, target.path(),
                owner->name, method->name);
      continue;
    }
    try {
      method->invoke(owner->fromObject(c), args);
      ++received;
    } catch (const std::exception& e) {
      log::Error("animation event {} on {} failed: {}", event.function, target.path(), e.what());
    }
  }
  if (received == 0) log::Warn("animation event {} on {} has no receiver", event.function, target.path());
  return received;
}

}  // namespace engine

// Finding and calling the pointer hooks that a behaviour really implements.
#include "engine/ui/PointerEvent.h"
#include "engine/core/Transform.h"

#include <cstring>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

using Hook = void (Behaviour::*)(PointerEvent&);

Hook HookMember(PointerHook hook) {
  switch (hook) {
    case PointerHook::Down: return &Behaviour::OnPointerDown;
    case PointerHook::Up: return &Behaviour::OnPointerUp;
    case PointerHook::Click: return &Behaviour::OnPointerClick;
    case PointerHook::Enter: return &Behaviour::OnPointerEnter;
    case PointerHook::Exit: return &Behaviour::OnPointerExit;
    case PointerHook::BeginDrag: return &Behaviour::OnBeginDrag;
    case PointerHook::Drag: return &Behaviour::OnDrag;
    case PointerHook::EndDrag: return &Behaviour::OnEndDrag;
  }
  return &Behaviour::OnPointerDown;
}

// The function a virtual member resolves to for this object. The Itanium C++ ABI (GCC and Clang) stores a
// pointer to a virtual member as 1 + its byte offset in the vtable; comparing the slot of an object with the
// slot of a class that overrides nothing tells whether the object's class overrides the hook.
const void* ResolveSlot(const Behaviour& b, Hook hook) {
  struct Representation {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  };
  static_assert(sizeof(Hook) == sizeof(Representation));
  Representation rep;
  std::memcpy(&rep, &hook, sizeof rep);
  if ((rep.ptr & 1) == 0) return reinterpret_cast<const void*>(rep.ptr);
  const char* self = reinterpret_cast<const char*>(&b) + rep.adj;
  const void* const* vtable = *reinterpret_cast<const void* const* const*>(self);
  return vtable[(rep.ptr - 1) / sizeof(void*)];
}

struct PlainBehaviour final : Behaviour {};

std::uint8_t ComputeMask(const Behaviour& b) {
  static const PlainBehaviour plain;
  std::uint8_t mask = 0;
  for (int h = 0; h <= static_cast<int>(PointerHook::EndDrag); ++h) {
    const Hook member = HookMember(static_cast<PointerHook>(h));
    if (ResolveSlot(b, member) != ResolveSlot(plain, member)) mask |= static_cast<std::uint8_t>(1u << h);
  }
  return mask;
}

}  // namespace

bool HandlesPointerHook(const Behaviour& behaviour, PointerHook hook) {
  static std::unordered_map<std::type_index, std::uint8_t> masks;
  const std::type_index type(typeid(behaviour));
  auto it = masks.find(type);
  if (it == masks.end()) it = masks.emplace(type, ComputeMask(behaviour)).first;
  return (it->second >> static_cast<int>(hook)) & 1u;
}

bool ExecutePointerHook(SceneObject& object, PointerHook hook, PointerEvent& event) {
  if (!object.activeInHierarchy()) return false;
  // Collect first: a hook may add or remove components.
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : object.components()) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && b->isActiveAndEnabled() && HandlesPointerHook(*b, hook)) targets.emplace_back(b);
  }
  const Hook member = HookMember(hook);
  for (const Ref<Behaviour>& target : targets) {
    if (target && target->isActiveAndEnabled()) (target.get()->*member)(event);
  }
  return !targets.empty();
}

SceneObject* PointerHandlerOf(SceneObject* start, PointerHook hook) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    SceneObject& object = t->sceneObject();
    if (!object.activeInHierarchy()) continue;
    for (const auto& c : object.components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && b->isActiveAndEnabled() && HandlesPointerHook(*b, hook)) return &object;
    }
  }
  return nullptr;
}

SceneObject* ExecutePointerHierarchy(SceneObject* start, PointerHook hook, PointerEvent& event) {
  SceneObject* handler = PointerHandlerOf(start, hook);
  if (handler) ExecutePointerHook(*handler, hook, event);
  return handler;
}

}  // namespace engine

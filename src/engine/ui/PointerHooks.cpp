// Finding and calling the pointer hooks that a behaviour really implements.
#include "engine/ui/PointerEvent.h"
#include "engine/core/Transform.h"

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

}  // namespace

bool HandlesPointerHook(const Behaviour& behaviour, PointerHook hook) {
  static_assert(Behaviour::kHookPointerDown << static_cast<int>(PointerHook::EndDrag) == Behaviour::kHookEndDrag,
                "the pointer hook bits follow PointerHook's order");
  return behaviour.hookMask() & (Behaviour::kHookPointerDown << static_cast<int>(hook));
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

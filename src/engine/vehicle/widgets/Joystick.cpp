// Moving the on-screen joystick.
#include "engine/vehicle/widgets/Joystick.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(Joystick) {
  type.Field("movementRange", &Joystick::movementRange);
  type.Field("knob", &Joystick::knob);
  type.Field("horizontalBinding", &Joystick::horizontalBinding);
  type.Field("verticalBinding", &Joystick::verticalBinding);
}

void Joystick::OnPointerDown(PointerEvent& event) {
  if (held_) return;
  finger_ = event.pointerId;
  held_ = true;
}

void Joystick::OnPointerUp(PointerEvent& event) {
  if (held_ && event.pointerId == finger_) held_ = false;
}

void Joystick::Update() {
  const float range = std::max(movementRange, 1.0f);
  if (held_) {
    const PointerEvent* p = UiSystem::Of(world()).FindPointer(finger_);
    const auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!p || !p->pressed) {
      held_ = false;
    } else if (rt && rt->ScreenToLocal(p->position, local)) {
      Vec2 offset = local - rt->rect().center();
      if (glm::length(offset) > range) offset = glm::normalize(offset) * range;
      Set(offset / range);
    }
  }
  pressing = held_;
  if (!held_) {
    Vec2 bound{horizontalBinding.Read(Behaviour::input()), verticalBinding.Read(Behaviour::input())};
    if (glm::length(bound) > 1) bound = glm::normalize(bound);
    pressing = bound != Vec2(0, 0);
    Set(bound);
  }
}

void Joystick::Set(Vec2 value) {
  inputHorizontal = value.x;
  inputVertical = value.y;
  if (knob) knob->anchoredPosition = value * std::max(movementRange, 1.0f);
}

void Joystick::OnDisable() {
  held_ = false;
  pressing = false;
  Set({0, 0});
}

}  // namespace engine

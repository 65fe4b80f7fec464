// Moving the on-screen joystick.
#include "engine/vehicle/widgets/Joystick.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(Joystick) {
  type.Field("movementRange", &Joystick::movementRange);
  type.Field("keyTurnSpeed", &Joystick::keyTurnSpeed);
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
  const auto* rt = GetComponent<RectTransform>();
  const UiPlacement placement = rt ? rt->Placement() : UiPlacement{};
  if (held_) {
    const PointerEvent* p = UiSystem::Of(world()).FindPointer(finger_);
    Vec2 local;
    if (!p || !p->pressed) {
      held_ = false;
    } else if (placement.valid && rt->ScreenToLocal(p->position, local)) {
      Vec2 offset = local - placement.rect.center();
      if (glm::length(offset) > range) offset = glm::normalize(offset) * range;
      if (knob) knob->anchoredPosition = offset;
      // The inputs follow the finger on the screen, also when the controls are mirrored for the other hand.
      const Vec2 screen = ApplyVector(placement.toScreen, offset) / std::max(PixelScale(placement.toScreen), 1e-6f);
      inputHorizontal = screen.x / range;
      inputVertical = -screen.y / range;
    }
  }
  pressing = held_;
  if (!held_) {
    const InputActions* actions = &InputActions::Of(world());
    Vec2 bound{horizontalBinding.Read(Behaviour::input(), actions), verticalBinding.Read(Behaviour::input(), actions)};
    if (glm::length(bound) > 1) bound = glm::normalize(bound);
    pressing = bound != Vec2(0, 0);
    const float dt = time().deltaTime;
    keyed_ = {RampKeyedInput(keyed_.x, bound.x, keyTurnSpeed, dt), RampKeyedInput(keyed_.y, bound.y, keyTurnSpeed, dt)};
    Set(keyed_, placement);
  }
}

void Joystick::Set(Vec2 value, const UiPlacement& placement) {
  inputHorizontal = value.x;
  inputVertical = value.y;
  if (!knob) return;
  Vec2 local = value * std::max(movementRange, 1.0f);
  if (placement.valid && std::abs(Determinant(placement.toScreen)) > 1e-12f) {
    // The screen direction of the value, taken back into the joystick's own (possibly mirrored) space.
    const Vec2 screen = Vec2(local.x, -local.y) * PixelScale(placement.toScreen);
    local = ApplyVector(glm::inverse(placement.toScreen), screen);
  }
  knob->anchoredPosition = local;
}

// While driving controls are shown, the arrow keys and the pad steer the car, not the menus.
void Joystick::OnEnable() { UiSystem::Of(world()).AddNavigationBlocker(&sceneObject()); }

void Joystick::OnDisable() {
  UiSystem::Of(world()).RemoveNavigationBlocker(&sceneObject());
  held_ = false;
  pressing = false;
  Set({0, 0}, {});
}

}  // namespace engine

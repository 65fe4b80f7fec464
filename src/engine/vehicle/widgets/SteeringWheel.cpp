// Turning the on-screen steering wheel.
#include "engine/vehicle/widgets/SteeringWheel.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_TYPE(SteeringWheel) {
  type.Field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle);
  type.Field("resetBackSpeed", &SteeringWheel::resetBackSpeed);
  type.Field("keyTurnSpeed", &SteeringWheel::keyTurnSpeed);
  type.Field("wheel", &SteeringWheel::wheel);
  type.Field("keyBinding", &SteeringWheel::keyBinding);
}

bool SteeringWheel::PointerAngle(Vec2 screen, float& degrees) const {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return false;
  const Vec2 centre = rt->screenRect().center();
  const Vec2 d = screen - centre;
  if (glm::length(d) < 1) return false;  // at the centre the angle means nothing
  // Window pixels are y down, so this angle grows clockwise on screen.
  degrees = glm::degrees(std::atan2(d.y, d.x));
  return true;
}

void SteeringWheel::OnPointerDown(PointerEvent& event) {
  if (held_) return;
  if (!PointerAngle(event.position, lastPointerAngle_)) lastPointerAngle_ = 0;
  finger_ = event.pointerId;
  held_ = true;
}

void SteeringWheel::OnPointerUp(PointerEvent& event) {
  if (held_ && event.pointerId == finger_) held_ = false;
}

void SteeringWheel::Update() {
  const float dt = time().deltaTime;
  const float limit = std::max(maximumSteeringAngle, 1.0f);
  if (held_) {
    const PointerEvent* p = UiSystem::Of(world()).FindPointer(finger_);
    float now;
    if (!p || !p->pressed) {
      held_ = false;
    } else if (PointerAngle(p->position, now)) {
      float delta = now - lastPointerAngle_;
      delta = std::fmod(delta + 540.0f, 360.0f) - 180.0f;  // the short way round
      angle = std::clamp(angle + delta, -limit, limit);
      lastPointerAngle_ = now;
    }
  }
  pressing = held_;
  if (!held_) {
    const float bound = keyBinding.Read(Behaviour::input(), &InputActions::Of(world()));
    if (bound != 0) {
      pressing = true;
      angle = MoveTowards(angle, bound * limit, keyTurnSpeed * dt);
    } else {
      angle = MoveTowards(angle, 0, resetBackSpeed * dt);
    }
  }
  input = angle / limit;
  Show();
}

void SteeringWheel::Show() {
  Transform& t = wheel ? wheel->transform() : transform();
  // Canvas angles grow counter-clockwise; under a mirrored parent they look clockwise on the screen.
  bool mirrored = false;
  if (Transform* parent = t.parent()) mirrored = Determinant(PlacementOf(parent->sceneObject()).toScreen) > 0;
  t.SetLocalEulerAngles({0, 0, mirrored ? angle : -angle});
}

// While driving controls are shown, the arrow keys and the pad steer the car, not the menus.
void SteeringWheel::OnEnable() { UiSystem::Of(world()).AddNavigationBlocker(&sceneObject()); }

void SteeringWheel::OnDisable() {
  UiSystem::Of(world()).RemoveNavigationBlocker(&sceneObject());
  held_ = false;
  pressing = false;
  angle = 0;
  input = 0;
  Show();
}

}  // namespace engine

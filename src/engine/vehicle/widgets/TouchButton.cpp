// The pressed amount of an on-screen pedal.
#include "engine/vehicle/widgets/TouchButton.h"

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_TYPE(TouchButton) {
  type.Field("sensitivity", &TouchButton::sensitivity);
  type.Field("gravity", &TouchButton::gravity);
  type.Field("bindingSensitivity", &TouchButton::bindingSensitivity);
  type.Field("keyBinding", &TouchButton::keyBinding);
}

void TouchButton::Update() {
  // Analog triggers press part way; a finger or a key presses fully.
  const float bound = std::max(0.0f, keyBinding.Read(Behaviour::input(), &InputActions::Of(world())));
  const bool byBinding = fingers_.empty();
  const float target = byBinding ? bound : 1.0f;
  pressing = target > 0;
  const float rise = byBinding && bindingSensitivity > 0 ? bindingSensitivity : sensitivity;
  const float rate = target > input ? rise : gravity;
  input = MoveTowards(input, target, rate * time().deltaTime);
}

// While driving controls are shown, the arrow keys and the pad steer the car, not the menus.
void TouchButton::OnEnable() { UiSystem::Of(world()).AddNavigationBlocker(&sceneObject()); }

void TouchButton::OnDisable() {
  UiSystem::Of(world()).RemoveNavigationBlocker(&sceneObject());
  fingers_.clear();
  input = 0;
  pressing = false;
}

void TouchButton::OnPointerDown(PointerEvent& event) {
  if (std::find(fingers_.begin(), fingers_.end(), event.pointerId) == fingers_.end()) fingers_.push_back(event.pointerId);
}

void TouchButton::OnPointerUp(PointerEvent& event) { std::erase(fingers_, event.pointerId); }

}  // namespace engine

// Garage view: entered silently by any drag on the showroom, left by its back button.
#include "game/menu/showroom/UIDrag.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEvent.h"
#include "game/menu/MenuManager.h"

namespace parkwell {

namespace {
// How far a held key or a full stick drags, in pixels per second of real time.
constexpr float kKeyDragPixelsPerSecond = 300;
constexpr float kStickDeadZone = 0.2f;

// Keys and stick on one axis, in window-pixel directions (x right, y down); a stick reads y down as well.
float Axis(const engine::Input& in, engine::Key negative, engine::Key positive, engine::GamepadAxis axis) {
  float v = (in.GetKey(positive) ? 1.0f : 0.0f) - (in.GetKey(negative) ? 1.0f : 0.0f);
  const float stick = in.GetGamepadAxis(axis);
  if (std::abs(stick) > kStickDeadZone) v += stick;
  return v;
}
}  // namespace

void UIDrag::Update() {
  MenuManager* menu = MenuManager::Instance();
  if (!menu) return;
  engine::Input& in = input();
  if (menu->vehicleSelection && menu->vehicleSelection->activeSelf() &&
      (in.TakeKeyDown(engine::Key::G) || in.TakeGamepadButtonDown(engine::GamepadButton::Y))) {
    engine::PointerEvent still;
    OnDrag(still);
    return;
  }
  if (!menu->garage || !menu->garage->activeSelf()) return;
  // The up key drags upwards, as a finger moving up the screen does.
  const engine::Vec2 direction{Axis(in, engine::Key::Left, engine::Key::Right, engine::GamepadAxis::RightX),
                               Axis(in, engine::Key::Up, engine::Key::Down, engine::GamepadAxis::RightY)};
  if (direction.x == 0 && direction.y == 0) return;
  engine::PointerEvent e;
  e.delta = direction * (kKeyDragPixelsPerSecond * time().unscaledDeltaTime);
  OnDrag(e);
}

void UIDrag::OnDrag(engine::PointerEvent& eventData) {
  if (cameraRotator) cameraRotator->OnDrag(eventData);
  if (MenuManager* menu = MenuManager::Instance()) {
    menu->ScreenToggleNoAudio(menu->garage.get(), menu->mainMenu.get(), true, false);
    menu->ScreenToggleNoAudio(menu->garage.get(), menu->vehicleSelection.get(), true, false);
  }
}

void UIDrag::OnBackButton() {
  if (MenuManager* menu = MenuManager::Instance()) {
    menu->ScreenToggle(menu->garage.get(), menu->vehicleSelection.get(), false, true);
    menu->GarageAnimaor();
  }
  if (cameraRotator) cameraRotator->useCameraRotation = false;
}

ENGINE_REGISTER_TYPE(UIDrag) {
  type.Field("cameraRotator", &UIDrag::cameraRotator);
  type.Method("OnBackButton", &UIDrag::OnBackButton);
}

}  // namespace parkwell

// Garage view: entered silently by any drag on the showroom, left by its back button.
#include "game/showroom/UIDrag.h"

#include "engine/core/Reflection.h"
#include "engine/ui/PointerEvent.h"
#include "game/menu/MenuManager.h"

namespace parkwell {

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

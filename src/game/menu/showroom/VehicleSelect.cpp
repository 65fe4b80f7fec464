// Vehicle selection: ownership from the store (the first vehicle always owned), the purchase with its refusal
// message, next and previous with wrap-around, and the hand-over of the choice to the mode selection.
#include "game/menu/showroom/VehicleSelect.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/StringTable.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/SaveData.h"
#include "game/gameplay/SaveKeys.h"
#include "game/menu/MenuManager.h"

namespace parkwell {

namespace {
// The showroom's own light limit: the garage has more lamps than a level.
constexpr int kShowroomPixelLights = 10;
constexpr float kBuyErrorSeconds = 1;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (component) component->sceneObject().SetActive(shown);
}
}  // namespace

void VehicleSelect::Start() {
  ShowCoins(prefs().GetInt(keys::kTotalCoins));
  EnableSlectedVehicle();
  if (!ListsCoverIndex()) return;  // EnableSlectedVehicle has said why
  ShowStats();
  SetShown(buyErrorObj, false);
  CheckUnlockedVehicles();
  UnlockAllVehicles();
  if (auto* render = world().GetSystem<engine::RenderSystem>()) {
    render->quality().pixelLightCount = kShowroomPixelLights;
  }
}

bool VehicleSelect::ListsCoverIndex() const {
  const auto n = static_cast<int>(vehicles.size());
  return vehicleIndex >= 0 && vehicleIndex < n && static_cast<int>(vehiclePrice.size()) == n &&
         static_cast<int>(scriptableObjects.size()) == n;
}

bool VehicleSelect::IndexInLists(const char* step) const {
  if (!ListsCoverIndex()) {
    engine::log::Error("VehicleSelect on '{}': {} stopped: vehicle {} with {} vehicles, {} prices and {} stat records",
                       sceneObject().name(), step, vehicleIndex, vehicles.size(), vehiclePrice.size(), scriptableObjects.size());
    return false;
  }
  return true;
}

void VehicleSelect::SwitchOffAllVehicles() {
  for (const auto& vehicle : vehicles) SetShown(vehicle, false);
}

void VehicleSelect::ShowStats() {
  if (carSpecsUI) carSpecsUI->UpdateVehicleStats(scriptableObjects[vehicleIndex]);
}

void VehicleSelect::ShowCoins(int coins) {
  if (coinsText) coinsText->text = std::to_string(coins);
}

void VehicleSelect::EnableSlectedVehicle() {
  SwitchOffAllVehicles();
  prefs().SetInt(keys::VehicleOwnedKey(0), 1);
  vehicleIndex = prefs().GetInt(keys::kSelectedVehicle);
  if (!IndexInLists("showing the chosen vehicle")) return;
  SetShown(vehicles[vehicleIndex], true);
}

void VehicleSelect::CheckUnlockedVehicles() {
  if (!IndexInLists("showing a vehicle")) return;
  SwitchOffAllVehicles();
  const engine::Ref<engine::SceneObject>& vehicle = vehicles[vehicleIndex];
  if (!use2DVehicles && vehicle && vehicleSpawnPosition) {
    const engine::Transform& spot = vehicleSpawnPosition->transform();
    vehicle->transform().SetPositionAndRotation(spot.position(), spot.rotation());
  }
  SetShown(vehicle, true);
  ShowStats();
  const bool owned = prefs().GetInt(keys::VehicleOwnedKey(vehicleIndex)) == 1;
  if (owned) {
    SetShown(buyButton, false);
    SetShown(vehicleLockedImageObj, false);
    SetShown(priceContainer, false);
    SetShown(priceText, false);
    SetShown(selectButton, true);
  } else {
    SetShown(priceText, true);
    SetShown(priceContainer, true);
    SetShown(buyButton, true);
    SetShown(vehicleLockedImageObj, true);
    SetShown(selectButton, false);
    if (priceText) priceText->text = std::to_string(vehiclePrice[vehicleIndex]);
  }
}

void VehicleSelect::UnlockAllVehicles() {
  if (!unlockAllVehicles) return;
  for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) prefs().SetInt(keys::VehicleOwnedKey(i), 1);
  CheckUnlockedVehicles();
}

void VehicleSelect::OnNextButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnButtonSound();
  const auto n = static_cast<int>(vehicles.size());
  vehicleIndex = vehicleIndex + 1 >= n ? 0 : vehicleIndex + 1;
  CheckUnlockedVehicles();
  UnlockAllVehicles();
}

void VehicleSelect::OnPreviousButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOnButtonSound();
  const auto n = static_cast<int>(vehicles.size());
  vehicleIndex = vehicleIndex - 1 < 0 ? n - 1 : vehicleIndex - 1;
  CheckUnlockedVehicles();
  UnlockAllVehicles();
}

std::string VehicleSelect::BuyErrorMessage(int coins, int price) const {
  // The stock message is a key the label translates; the one with the number is put together here.
  const engine::StringTable& strings = engine::StringTable::Of(world());
  if (showCoinsRequired) return strings.TranslateFormat("You Need More Than {0} Coins", {strings.FormatInteger(price - coins)});
  return engine::TextKey("You Have Not Enough Coins!");
}

void VehicleSelect::OnBuyButton() {
  if (!IndexInLists("the purchase")) return;
  const int coins = prefs().GetInt(keys::kTotalCoins);
  const int price = vehiclePrice[vehicleIndex];
  SoundManager* sound = SoundManager::Instance();
  if (coins < price) {
    if (sound) sound->PlayPurchaseFailedSound();
    SetShown(buyErrorObj, true);
    SetShown(vehicleLockedImageObj, false);
    if (buyErrorText) buyErrorText->text = BuyErrorMessage(coins, price);
    StartSequence(BuyErrorState());
    return;
  }
  prefs().SetInt(keys::VehicleOwnedKey(vehicleIndex), 1);
  TryPurchase(prefs(), price);
  if (sound) sound->PlayPurchaseSound();
  SetShown(buyButton, false);
  SetShown(vehicleLockedImageObj, false);
  SetShown(selectButton, true);
  SetShown(priceContainer, false);
  SetShown(priceText, false);
  const int total = prefs().GetInt(keys::kTotalCoins);
  ShowCoins(total);
  MenuManager* menu = MenuManager::Instance();
  if (menu && menu->coinsText) menu->coinsText->text = std::to_string(total);
}

engine::Sequence VehicleSelect::BuyErrorState() {
  co_await engine::Wait(kBuyErrorSeconds);
  SetShown(buyErrorObj, false);
  SetShown(vehicleLockedImageObj, true);
}

void VehicleSelect::OnSelectButton() {
  prefs().SetInt(keys::kSelectedVehicle, vehicleIndex);
  if (MenuManager* menu = MenuManager::Instance()) {
    menu->ScreenToggle(menu->vehicleSelection.get(), menu->modeSelect.get(), false, true);
  }
}

void VehicleSelect::OnBackButton() {
  MenuManager* menu = MenuManager::Instance();
  if (!menu) return;
  menu->ScreenToggle(menu->vehicleSelection.get(), menu->mainMenu.get(), false, true);
  SetShown(menu->uiDrag, false);
  menu->StopGarageAnimatorAtRest();
  // The main menu shows the car the player plays with, not the last one browsed (which may not be owned).
  EnableSlectedVehicle();
}

ENGINE_REGISTER_TYPE(VehicleSelect) {
  type.Field("selectButton", &VehicleSelect::selectButton);
  type.Field("buyButton", &VehicleSelect::buyButton);
  type.Field("vehicleLockedImageObj", &VehicleSelect::vehicleLockedImageObj);
  type.Field("coinsText", &VehicleSelect::coinsText);
  type.Field("priceText", &VehicleSelect::priceText);
  type.Field("priceContainer", &VehicleSelect::priceContainer);
  type.Field("buyErrorText", &VehicleSelect::buyErrorText);
  type.Field("buyErrorObj", &VehicleSelect::buyErrorObj);
  type.Field("vehicleSpawnPosition", &VehicleSelect::vehicleSpawnPosition);
  type.Field("vehicles", &VehicleSelect::vehicles);
  type.Field("vehiclePrice", &VehicleSelect::vehiclePrice);
  type.Field("scriptableObjects", &VehicleSelect::scriptableObjects);
  type.Field("carSpecsUI", &VehicleSelect::carSpecsUI);
  type.Field("unlockAllVehicles", &VehicleSelect::unlockAllVehicles);
  type.Field("use2DVehicles", &VehicleSelect::use2DVehicles);
  type.Field("showCoinsRequired", &VehicleSelect::showCoinsRequired);
  type.Field("vehicleIndex", &VehicleSelect::vehicleIndex);
  type.Method("OnNextButton", &VehicleSelect::OnNextButton);
  type.Method("OnPreviousButton", &VehicleSelect::OnPreviousButton);
  type.Method("OnBuyButton", &VehicleSelect::OnBuyButton);
  type.Method("OnSelectButton", &VehicleSelect::OnSelectButton);
  type.Method("OnBackButton", &VehicleSelect::OnBackButton);
  type.Method("EnableSlectedVehicle", &VehicleSelect::EnableSlectedVehicle);
}

}  // namespace parkwell

// The heads-up display's fuel gauge.
#include "game/vehicle/FuelGauge.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

void FuelGauge::Update() {
  GameManager* gm = GameManager::Instance();
  const engine::VehicleController* car = gm ? gm->selectedVehicleController.get() : nullptr;
  const bool shown = car && car->useFuelConsumption;
  if (gauge && gauge->activeSelf() != shown) gauge->SetActive(shown);
  if (!shown || !bar) return;
  const float share = car->fuelTankCapacity > 0 ? car->fuelTank / car->fuelTankCapacity : 0;
  bar->SetFillAmount(share);
  bar->color = share <= lowShare ? lowColor : color;
}

ENGINE_REGISTER_TYPE(FuelGauge) {
  type.Field("gauge", &FuelGauge::gauge);
  type.Field("bar", &FuelGauge::bar);
  type.Field("lowShare", &FuelGauge::lowShare);
  type.Field("color", &FuelGauge::color);
  type.Field("lowColor", &FuelGauge::lowColor);
}

}  // namespace parkwell

// Stat bars: a missing bar is skipped, the others still show.
#include "game/menu/showroom/CarSpecsUI.h"

#include "engine/core/Reflection.h"

namespace parkwell {

void CarSpecsUI::UpdateVehicleStats(const VehicleSpecsSO& _vehcileStats) {
  if (speedFillerImage) speedFillerImage->fillAmount = _vehcileStats.vehicleSpeed / 100;
  if (handlingFillerImage) handlingFillerImage->fillAmount = _vehcileStats.vehicleHandling / 100;
  if (brakeFillerImage) brakeFillerImage->fillAmount = _vehcileStats.vehicleBrake / 100;
  if (vehicleNameText) vehicleNameText->text = _vehcileStats.vehicleName;
}

ENGINE_REGISTER_TYPE(CarSpecsUI) {
  type.Field("speedFillerImage", &CarSpecsUI::speedFillerImage);
  type.Field("handlingFillerImage", &CarSpecsUI::handlingFillerImage);
  type.Field("brakeFillerImage", &CarSpecsUI::brakeFillerImage);
  type.Field("vehicleNameText", &CarSpecsUI::vehicleNameText);
}

}  // namespace parkwell

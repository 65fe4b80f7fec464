// The showroom's three stat bars: each filled to its stat out of 100.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/showroom/VehicleSpecsSO.h"

namespace parkwell {

class CarSpecsUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> speedFillerImage;
  engine::Ref<engine::Image> handlingFillerImage;
  engine::Ref<engine::Image> brakeFillerImage;
  engine::Ref<engine::Text> vehicleNameText;  // optional: the vehicle's name

  void UpdateVehicleStats(const VehicleSpecsSO& _vehcileStats);
};

}  // namespace parkwell

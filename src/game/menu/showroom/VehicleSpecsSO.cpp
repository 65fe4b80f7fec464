// Registration of the vehicle stats record.
#include "game/menu/showroom/VehicleSpecsSO.h"

namespace parkwell {

ENGINE_REGISTER_TYPE(VehicleSpecsSO) {
  type.Field("vehicleSpeed", &VehicleSpecsSO::vehicleSpeed);
  type.Field("vehicleHandling", &VehicleSpecsSO::vehicleHandling);
  type.Field("vehicleBrake", &VehicleSpecsSO::vehicleBrake);
  type.Field("vehicleName", &VehicleSpecsSO::vehicleName);
}

}  // namespace parkwell

// Scene-file fields of the input record, so scripted drives and tests can be written as data.
#include "engine/vehicle/VehicleInput.h"

namespace engine {

ENGINE_REGISTER_TYPE(VehicleInput) {
  type.Field("throttleInput", &VehicleInput::throttleInput);
  type.Field("brakeInput", &VehicleInput::brakeInput);
  type.Field("steerInput", &VehicleInput::steerInput);
  type.Field("clutchInput", &VehicleInput::clutchInput);
  type.Field("handbrakeInput", &VehicleInput::handbrakeInput);
  type.Field("boostInput", &VehicleInput::boostInput);
  type.Field("gearInput", &VehicleInput::gearInput);
}

}  // namespace engine

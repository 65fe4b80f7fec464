// Setting the tank of a level played short of fuel.
#include "game/vehicle/FuelAtStart.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameplay/GameManager.h"

namespace parkwell {

void FuelAtStart::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->selectedVehicleController) {
    engine::log::Error("{}: no spawned vehicle to set the fuel of; the level keeps a full tank", sceneObject().path());
    return;
  }
  engine::VehicleController& car = *gm->selectedVehicleController;
  car.fuelTank = std::clamp(fuelTank, 0.0f, car.fuelTankCapacity);
  car.useFuelConsumption = true;
}

ENGINE_REGISTER_TYPE(FuelAtStart) { type.Field("fuelTank", &FuelAtStart::fuelTank); }

}  // namespace parkwell

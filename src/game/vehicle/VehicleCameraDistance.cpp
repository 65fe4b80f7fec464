// Camera distance: the trailer's shown state chooses between the two pairs.
#include "game/vehicle/VehicleCameraDistance.h"

#include "engine/core/Reflection.h"
#include "game/gameplay/GameManager.h"
#include "game/vehicle/VehicleMisc.h"

namespace parkwell {

void VehicleCameraDistance::Start() {
  GameManager* gm = GameManager::Instance();
  // Reads the trailer's own active flag once, so a trailer shown or hidden later does not change
  // the view by itself. If any link in the chain is missing, the registered trailerAttached value
  // stands.
  if (gm && gm->selectedVehicleMisc && gm->selectedVehicleMisc->trailerObject) {
    trailerAttached = gm->selectedVehicleMisc->trailerObject->activeSelf();
  }
}

// With the default values this gives 6 without a trailer and 10 with one. It is worked out anew on
// each call, so changed fields count from the next call; cameraTPSDistance just keeps the last
// answer.
float VehicleCameraDistance::CameraDistance() {
  cameraTPSDistance = trailerAttached ? loadCameraDistance : cameraDistance;
  return cameraTPSDistance;
}

float VehicleCameraDistance::CameraHeight() {
  cameraTPSHeight = trailerAttached ? loadCameraHeight : cameraHeight;
  return cameraTPSHeight;
}

ENGINE_REGISTER_TYPE(VehicleCameraDistance) {
  type.Field("cameraDistance", &VehicleCameraDistance::cameraDistance);
  type.Field("cameraHeight", &VehicleCameraDistance::cameraHeight);
  type.Field("loadCameraDistance", &VehicleCameraDistance::loadCameraDistance);
  type.Field("loadCameraHeight", &VehicleCameraDistance::loadCameraHeight);
  type.Field("trailerAttached", &VehicleCameraDistance::trailerAttached);
}

}  // namespace parkwell

// Follow-camera distance and height for the vehicle, with and without its trailer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/vehicle/ICameraDistanceProvider.h"

namespace parkwell {

// The follow camera asks the vehicle for these through the provider interface.
class VehicleCameraDistance : public engine::Behaviour, public engine::ICameraDistanceProvider {
 public:
  float cameraDistance = 6;
  float cameraHeight = 2;
  float loadCameraDistance = 10;
  float loadCameraHeight = 3;
  bool trailerAttached = false;
  float cameraTPSDistance = 0;
  float cameraTPSHeight = 0;

  void Start() override;
  float CameraDistance() override;
  float CameraHeight() override;
};

}  // namespace parkwell

// Follow-camera distance and height for the vehicle, with and without its trailer.
#pragma once

#include "engine/core/Behaviour.h"

namespace parkwell {

class VehicleCameraDistance : public engine::Behaviour {
 public:
  float cameraDistance = 6;
  float cameraHeight = 2;
  float loadCameraDistance = 10;
  float loadCameraHeight = 3;
  bool trailerAttached = false;
  float cameraTPSDistance = 0;
  float cameraTPSHeight = 0;

  void Start() override;
  float CameraDistance();
  float CameraHeight();
};

}  // namespace parkwell
